#!/usr/bin/env python3
"""Packs a target's sources into unity batches so that no two sources of one batch define the same
file-local name (a helper, constant, type or alias in an anonymous namespace, a static, a macro).

    unity_groups.py <batch size> <list file>    one source path a line in; "<batch>\t<path>" lines out

The scan is textual and errs towards keeping sources apart; names that the unity unit renames itself
(see cmake/Unity.cmake) are ignored. Sources keep their order, each in the first batch that has room
and none of its names.
"""
import re
import sys

RENAMED = {"s_staticReset", "s_reset"}
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "TEST", "TEST_F", "TEST_P", "main",
            "operator", "namespace", "template", "typename", "else", "do", "case", "default"}

TYPE = re.compile(r"^(?:template\s*<[^>]*>\s*)?(?:class|struct|union|enum(?:\s+class)?)\s+([A-Za-z_]\w*)")
ALIAS = re.compile(r"^using\s+([A-Za-z_]\w*)\s*=")
MACRO = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)", re.M)
UNDEF = re.compile(r"^\s*#\s*undef\s+([A-Za-z_]\w*)", re.M)
# A declaration starting at column 0: the last identifier before "(", "=", "{", "[" or ";" is its name.
DECL = re.compile(r"^(?![#/}])(?:[A-Za-z_][^(=;{\[]*?[^\w])?([A-Za-z_]\w*)\s*(?:\(|=|\{|\[|;)")


def strip_literals(text):
    """The text with comments and string and character literals blanked (newlines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and not (i and (text[i - 1].isalnum() or text[i - 1] == "_")):
            k = text.find("(", i + 2)
            delim = text[i + 2:k]
            j = text.find(")" + delim + '"', k)
            j = n if j < 0 else j + len(delim) + 2
            out.append('""' + re.sub(r"[^\n]", "", text[i:j]))
            i = j
        elif c in "\"'" and not (c == "'" and i and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def names_of(path):
    """File-local names a neighbour in the same unit could collide with."""
    names = set()
    try:
        text = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return names
    macros = {m.group(1) for m in MACRO.finditer(text)} - {m.group(1) for m in UNDEF.finditer(text)}
    stack = []  # one entry an open brace: "ns", "anon" or "other"
    for line in strip_literals(text).splitlines():
        if line.lstrip().startswith("#"):
            continue
        at_namespace_scope = all(kind != "other" for kind in stack)
        # An alias a source makes in a named namespace is as local as one in an anonymous namespace.
        if at_namespace_scope and ("anon" in stack or line.startswith("static ") or ALIAS.match(line.strip())):
            for pattern in (TYPE, ALIAS, DECL):
                m = pattern.match(line.strip())
                if m:
                    if m.group(1) not in KEYWORDS:
                        names.add(m.group(1))
                    break
        head = line.strip()
        for ch in line:
            if ch == "{":
                if re.match(r"^(inline\s+)?namespace\s*\{", head):
                    stack.append("anon")
                elif re.match(r"^(inline\s+)?namespace\s+[\w:]+\s*\{", head):
                    stack.append("ns")
                else:
                    stack.append("other")
                head = ""
            elif ch == "}" and stack:
                stack.pop()
    names |= {"#" + name for name in macros}
    return names - RENAMED


def main():
    size = int(sys.argv[1])
    paths = [p for p in open(sys.argv[2]).read().splitlines() if p]
    batches = []  # [names, count]
    for path in paths:
        names = names_of(path)
        for index, batch in enumerate(batches):
            if batch[1] < size and not (batch[0] & names):
                break
        else:
            index = len(batches)
            batches.append([set(), 0])
        batches[index][0] |= names
        batches[index][1] += 1
        print(f"{index}\t{path}")


if __name__ == "__main__":
    main()
