#!/usr/bin/env python3
"""Writes the view binding classes (<View>Base.h / .cpp) and their catalog from the view tables.

Inputs: every *.tsv below the tables folder (read in path order) and the kinds table.
A view table holds, tab-separated, one line per view and then one line per exported component:

    view    <Class>         <panel|widget>   <folder under Assets/GameRes/Prefabs>
    field   <element name>  <kind>           <element index>   <component index>

Blank lines and lines starting with '#' are skipped. The class is the view's name with the suffix
"Base"; the view asset is "Assets/GameRes/Prefabs/<folder>/<View>.json". Element indices run 0, 1,
2, ... without gaps, and component indices within an element do the same. A field is named after
its element; an element exporting several components gives one field per component, named
"<element>_<Type>" after the component's C++ type.

Outputs (in --out): one header and one source per class, ViewBindingCatalog.h and .cpp, and the catalog's
parts (ViewBindingCatalogParts.h, ViewBindingCatalogPart<N>.cpp), each compiled apart. Files are
rewritten only when their text changes. Errors name the file and line and stop the run (exit 1).
Classes of tables under "leftover/" (views the game never opens) form their own group with the catalog,
so the build can keep them out of the game's library (--group).
"""

from __future__ import annotations

import argparse
import os
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

TOOL = "tools/views/gen_views.py"
PREFAB_ROOT = "Assets/GameRes/Prefabs/"
VIEW_EXTENSION = ".json"
IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
FOLDER_PART = re.compile(r"^[A-Za-z0-9_][A-Za-z0-9_ .-]*$")
EVENTS = ("click", "value", "-")
LEFTOVER = "leftover"
CATALOG_PART_SIZE = 24  # classes per catalog source
CPP_KEYWORDS = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
    "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval",
    "constexpr", "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
    "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
    "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
    "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
    "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while", "xor", "xor_eq",
}
# Names the generated class uses itself.
RESERVED_FIELDS = {"m_Layer", "Layer", "SetLayer", "ViewAssetPath", "OnBindCompsAndEvents",
                   "OnUnbindCompsAndEvents", "BindComp", "BindEvent", "UnbindEvent"}


class TableError(Exception):
    """A table line that cannot be used; the message names the file and line."""


@dataclass
class Kind:
    name: str
    cpp_type: str
    header: str
    registered: str
    event: str

    @property
    def suffix(self) -> str:
        return self.cpp_type.rsplit("::", 1)[-1]

    @property
    def bound(self) -> bool:
        return self.event != "-"


@dataclass
class Field:
    name: str
    element: str
    kind: Kind
    element_index: int
    component_index: int


@dataclass
class View:
    class_name: str
    is_panel: bool
    folder: str
    where: str
    fields: list[Field] = field(default_factory=list)
    leftover: bool = False

    @property
    def view_name(self) -> str:
        return self.class_name[: -len("Base")]

    @property
    def asset_path(self) -> str:
        return PREFAB_ROOT + self.folder + "/" + self.view_name + VIEW_EXTENSION


def split_line(raw: str) -> list[str] | None:
    text = raw.rstrip("\r\n")
    if not text.strip() or text.lstrip().startswith("#"):
        return None
    return [cell.strip() for cell in text.split("\t")]


def read_kinds(path: Path) -> dict[str, Kind]:
    kinds: dict[str, Kind] = {}
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        cells = split_line(raw)
        if cells is None:
            continue
        where = f"{path}:{number}"
        if len(cells) != 5:
            raise TableError(f"{where}: a kind needs 5 columns, found {len(cells)}")
        name, cpp_type, header, registered, event = cells
        if name in kinds:
            raise TableError(f"{where}: kind '{name}' is listed twice")
        if event not in EVENTS:
            raise TableError(f"{where}: kind '{name}': event must be one of {', '.join(EVENTS)}")
        if not re.match(r"^[A-Za-z_][A-Za-z0-9_:]*$", cpp_type) or not header.endswith(".h"):
            raise TableError(f"{where}: kind '{name}': a C++ type and a header are needed")
        kinds[name] = Kind(name, cpp_type, header, registered, event)
    return kinds


def parse_index(text: str, what: str, where: str) -> int:
    if not re.match(r"^[0-9]+$", text):
        raise TableError(f"{where}: {what} '{text}' is not a whole number")
    return int(text)


def check_folder(folder: str, where: str) -> None:
    parts = folder.split("/")
    if not folder or any(p in ("", ".", "..") or not FOLDER_PART.match(p) for p in parts):
        raise TableError(f"{where}: folder '{folder}' is not a relative path of plain names")


def start_view(cells: list[str], where: str, seen: dict[str, str]) -> View:
    if len(cells) != 4:
        raise TableError(f"{where}: a view line needs 4 columns, found {len(cells)}")
    _, class_name, kind, folder = cells
    if not IDENTIFIER.match(class_name) or not class_name.endswith("Base") or class_name == "Base":
        raise TableError(f"{where}: class '{class_name}' must be a name ending in 'Base'")
    if class_name in seen:
        raise TableError(f"{where}: class '{class_name}' is already listed at {seen[class_name]}")
    if kind not in ("panel", "widget"):
        raise TableError(f"{where}: class '{class_name}': kind must be 'panel' or 'widget', not '{kind}'")
    check_folder(folder, where)
    seen[class_name] = where
    return View(class_name, kind == "panel", folder, where)


def add_field(view: View, cells: list[str], where: str, kinds: dict[str, Kind]) -> None:
    if len(cells) != 5:
        raise TableError(f"{where}: a field line needs 5 columns, found {len(cells)}")
    _, element, kind_name, element_text, component_text = cells
    if not IDENTIFIER.match(element) or element in CPP_KEYWORDS:
        raise TableError(f"{where}: element '{element}' is not a usable C++ name")
    if kind_name not in kinds:
        raise TableError(f"{where}: element '{element}': unknown kind '{kind_name}'")
    element_index = parse_index(element_text, "element index", where)
    component_index = parse_index(component_text, "component index", where)
    last = view.fields[-1] if view.fields else None
    if last is not None and element_index == last.element_index:
        if element != last.element:
            raise TableError(f"{where}: element {element_index} is '{last.element}', not '{element}'")
        expected = last.component_index + 1
    else:
        expected_element = 0 if last is None else last.element_index + 1
        if element_index != expected_element:
            raise TableError(f"{where}: element '{element}': index {element_index} where {expected_element} comes next")
        expected = 0
    if component_index != expected:
        raise TableError(f"{where}: element '{element}': component {component_index} where {expected} comes next")
    view.fields.append(Field(element, element, kinds[kind_name], element_index, component_index))


def name_fields(view: View) -> None:
    counts: dict[int, int] = {}
    for f in view.fields:
        counts[f.element_index] = counts.get(f.element_index, 0) + 1
    names: dict[str, Field] = {}
    for f in view.fields:
        if counts[f.element_index] > 1:
            f.name = f"{f.element}_{f.kind.suffix}"
        if f.name in names:
            raise TableError(f"{view.where}: class '{view.class_name}': field '{f.name}' is named twice")
        if f.name in RESERVED_FIELDS:
            raise TableError(f"{view.where}: class '{view.class_name}': field '{f.name}' clashes with a member")
        names[f.name] = f


def read_tables(folder: Path, kinds: dict[str, Kind]) -> list[View]:
    tables = sorted(folder.rglob("*.tsv"))
    if not tables:
        raise TableError(f"{folder}: no view tables (*.tsv)")
    views: list[View] = []
    seen: dict[str, str] = {}
    for path in tables:
        current: View | None = None
        for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            cells = split_line(raw)
            if cells is None:
                continue
            where = f"{path}:{number}"
            if cells[0] == "view":
                current = start_view(cells, where, seen)
                current.leftover = path.relative_to(folder).parts[0] == LEFTOVER
                views.append(current)
            elif cells[0] == "field":
                if current is None:
                    raise TableError(f"{where}: a field line before any view line")
                add_field(current, cells, where, kinds)
            else:
                raise TableError(f"{where}: a line starts with 'view' or 'field', not '{cells[0]}'")
    for view in views:
        name_fields(view)
    return views


def header_of(view: View) -> str:
    base = "UIPanel" if view.is_panel else "UIWidget"
    includes = {"<string>", '"engine/scene/Ref.h"', f'"framework/ui/{base}.h"', '"framework/ui/PanelLayer.h"'}
    includes |= {f'"{f.kind.header}"' for f in view.fields}
    if view.is_panel:
        # UIPanel.h needs UIModule complete for its inline owner setter.
        includes.add('"framework/ui/UIModule.h"')
    lines = [
        f"// {view.class_name}: the view binding of \"{view.asset_path}\".",
        f"// Generated by {TOOL} from the view tables; do not edit.",
        "#pragma once",
        "",
    ]
    lines += [f"#include {inc}" for inc in sorted(i for i in includes if i.startswith("<"))]
    lines.append("")
    lines += [f"#include {inc}" for inc in sorted(i for i in includes if i.startswith('"'))]
    lines += [
        "",
        "struct ViewBindingAccess;",
        "",
        f"class {view.class_name} : public BrineFramework::{base} {{",
        "public:",
        f"    {view.class_name}() = default;",
        "",
        "    [[nodiscard]] BrineFramework::PanelLayer Layer() const override { return m_Layer; }",
        "    void SetLayer(BrineFramework::PanelLayer layer) override { m_Layer = layer; }",
        "    [[nodiscard]] std::string ViewAssetPath() const override {",
        f"        return \"{view.asset_path}\";",
        "    }",
        "",
        "protected:",
        "    void OnBindCompsAndEvents() override;",
        "    void OnUnbindCompsAndEvents() override;",
    ]
    if view.fields:
        lines.append("")
        lines += [f"    eng::Ref<{f.kind.cpp_type}> {f.name};" for f in view.fields]
    lines += [
        "",
        "private:",
        "    friend struct ViewBindingAccess;",
        "    BrineFramework::PanelLayer m_Layer = BrineFramework::PanelLayer::Block;",
        "};",
        "",
    ]
    return "\n".join(lines)


def source_of(view: View) -> str:
    lines = [
        f"// Generated by {TOOL} from the view tables; do not edit.",
        f'#include "game/views/{view.class_name}.h"',
        "",
        f"void {view.class_name}::OnBindCompsAndEvents() {{",
    ]
    lines += [f'    {f.name} = BindComp<{f.kind.cpp_type}>("{f.name}", {f.element_index}, {f.component_index});'
              for f in view.fields]
    lines += [f"    BindEvent({f.name}.Get());" for f in view.fields if f.kind.bound]
    lines += ["}", "", f"void {view.class_name}::OnUnbindCompsAndEvents() {{"]
    lines += [f"    UnbindEvent({f.name}.Get());" for f in view.fields if f.kind.bound]
    lines += [f"    {f.name} = nullptr;" for f in view.fields]
    lines += ["}", ""]
    return "\n".join(lines)


CATALOG_HEADER = f"""// ViewBindingCatalog: every generated view binding class with its asset and its fields.
// Generated by {TOOL} from the view tables; do not edit.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace BrineFramework {{
class UIView;
}}

/// One field of a binding class, in declaration order.
struct ViewBindingField {{
    const char* name;
    const char* element;         ///< the element's node name in the view asset
    int elementIndex;
    int componentIndex;
    const char* kind;            ///< the kind of the view tables
    const char* componentType;   ///< the registered component type
    bool bound;                  ///< its event is bound
}};

struct ViewBinding {{
    const char* className;
    bool isPanel;
    const char* viewAssetPath;
    std::span<const ViewBindingField> fields;
    /// A new instance of the class.
    std::shared_ptr<BrineFramework::UIView> (*make)();
    /// The current value of every field of an instance of the class, in declaration order.
    std::vector<eng::Ref<eng::Component>> (*readFields)(const BrineFramework::UIView& view);
}};

/// Every binding class, in table order.
[[nodiscard]] std::span<const ViewBinding> AllViewBindings();
/// The class of that name, or nullptr.
[[nodiscard]] const ViewBinding* FindViewBinding(std::string_view className);
"""


CATALOG_PARTS_HEADER = f"""// The parts of the view binding catalog, each in a source of its own.
// Generated by {TOOL} from the view tables; do not edit.
#pragma once

#include <span>
#include <vector>

#include "game/views/ViewBindingCatalog.h"
"""


def catalog_parts(views: list[View]) -> list[list[View]]:
    return [views[i:i + CATALOG_PART_SIZE] for i in range(0, len(views), CATALOG_PART_SIZE)]


def catalog_parts_header(views: list[View]) -> str:
    lines = [CATALOG_PARTS_HEADER, "/// Reads the protected fields of the binding classes.", "struct ViewBindingAccess {"]
    lines += [f"    static std::vector<eng::Ref<eng::Component>> {v.class_name}Fields(const BrineFramework::UIView& base);"
              for v in views]
    lines += ["};", ""]
    lines += [f"std::span<const ViewBinding> ViewBindingCatalogPart{n}();" for n in range(len(catalog_parts(views)))]
    lines.append("")
    return "\n".join(lines)


def catalog_part_source(number: int, views: list[View]) -> str:
    lines = [f"// Generated by {TOOL} from the view tables; do not edit.",
             '#include "game/views/ViewBindingCatalogParts.h"', ""]
    lines += [f'#include "game/views/{v.class_name}.h"' for v in views]
    lines.append("")
    for v in views:
        values = ", ".join(f"eng::Ref<eng::Component>(view.{f.name})" for f in v.fields)
        lines += [f"std::vector<eng::Ref<eng::Component>> ViewBindingAccess::{v.class_name}Fields("
                  "const BrineFramework::UIView& base) {"]
        if v.fields:
            lines += [f"    const auto& view = dynamic_cast<const {v.class_name}&>(base);",
                      f"    return {{{values}}};"]
        else:
            lines += [f"    (void)dynamic_cast<const {v.class_name}&>(base);", "    return {};"]
        lines += ["}", ""]
    lines += ["namespace {", ""]
    for v in views:
        if not v.fields:
            continue
        lines.append(f"constexpr ViewBindingField k{v.class_name}Fields[] = {{")
        for f in v.fields:
            lines.append(f'    {{"{f.name}", "{f.element}", {f.element_index}, {f.component_index}, "{f.kind.name}", '
                         f'"{f.kind.registered}", {"true" if f.kind.bound else "false"}}},')
        lines += ["};", ""]
    lines += ["template <class T>", "std::shared_ptr<BrineFramework::UIView> Make() {",
              "    return std::make_shared<T>();", "}", "", "const ViewBinding kBindings[] = {"]
    for v in views:
        fields = f"k{v.class_name}Fields" if v.fields else "{}"
        lines.append(f'    {{"{v.class_name}", {"true" if v.is_panel else "false"}, "{v.asset_path}", {fields}, '
                     f"&Make<{v.class_name}>, &ViewBindingAccess::{v.class_name}Fields}},")
    lines += ["};", "", "} // namespace", "",
              f"std::span<const ViewBinding> ViewBindingCatalogPart{number}() {{ return kBindings; }}", ""]
    return "\n".join(lines)


def catalog_source(views: list[View]) -> str:
    parts = ", ".join(f"ViewBindingCatalogPart{n}()" for n in range(len(catalog_parts(views))))
    lines = [f"// Generated by {TOOL} from the view tables; do not edit.",
             '#include "game/views/ViewBindingCatalog.h"', "",
             '#include "game/views/ViewBindingCatalogParts.h"', "",
             "std::span<const ViewBinding> AllViewBindings() {",
             "    // The parts in table order, joined once.",
             "    static const std::vector<ViewBinding> all = [] {",
             "        std::vector<ViewBinding> bindings;",
             f"        for (std::span<const ViewBinding> part : std::vector<std::span<const ViewBinding>>{{{parts}}}) {{",
             "            bindings.insert(bindings.end(), part.begin(), part.end());",
             "        }",
             "        return bindings;",
             "    }();",
             "    return all;",
             "}", "",
             "const ViewBinding* FindViewBinding(std::string_view className) {",
             "    for (const ViewBinding& binding : AllViewBindings()) {",
             "        if (className == binding.className) {",
             "            return &binding;", "        }", "    }", "    return nullptr;", "}", ""]
    return "\n".join(lines)


def outputs_of(views: list[View], out: Path) -> dict[Path, tuple[str, str]]:
    """Every file to write, with its text and its group ("game" or "leftover")."""
    files: dict[Path, tuple[str, str]] = {}
    for v in views:
        group = LEFTOVER if v.leftover else "game"
        files[out / f"{v.class_name}.h"] = (header_of(v), group)
        files[out / f"{v.class_name}.cpp"] = (source_of(v), group)
    files[out / "ViewBindingCatalog.h"] = (CATALOG_HEADER, LEFTOVER)
    files[out / "ViewBindingCatalog.cpp"] = (catalog_source(views), LEFTOVER)
    files[out / "ViewBindingCatalogParts.h"] = (catalog_parts_header(views), LEFTOVER)
    for number, part in enumerate(catalog_parts(views)):
        files[out / f"ViewBindingCatalogPart{number}.cpp"] = (catalog_part_source(number, part), LEFTOVER)
    return files


def write_if_changed(path: Path, text: str) -> bool:
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    tmp = path.with_name(path.name + f".tmp-{os.getpid()}")
    tmp.write_text(text, encoding="utf-8")
    os.replace(tmp, path)
    return True


def main(argv: list[str]) -> int:
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description="Writes the view binding classes from the view tables.")
    parser.add_argument("--tables", type=Path, default=here / "tables", help="folder of *.tsv view tables")
    parser.add_argument("--kinds", type=Path, default=here / "kinds.tsv", help="the kinds table")
    parser.add_argument("--out", type=Path, required=True, help="folder of the generated files")
    parser.add_argument("--list-outputs", action="store_true",
                        help="print the files that would be written, separated by ';', and write nothing")
    parser.add_argument("--group", choices=("game", LEFTOVER),
                        help="with --list-outputs: only the files of the game's own views, or of the leftover "
                             "views and the catalog")
    parser.add_argument("--prune", action="store_true",
                        help="also remove generated files in --out that the tables no longer make")
    args = parser.parse_args(argv)
    try:
        views = read_tables(args.tables, read_kinds(args.kinds))
    except (TableError, OSError, UnicodeDecodeError) as error:
        print(f"gen_views: {error}", file=sys.stderr)
        return 1
    files = outputs_of(views, args.out)
    if args.list_outputs:
        print(";".join(str(p) for p, (_, group) in files.items() if args.group in (None, group)))
        return 0
    written = sum(write_if_changed(p, t) for p, (t, _) in files.items())
    removed = 0
    if args.prune and args.out.is_dir():
        for stale in sorted(args.out.iterdir()):
            if stale.suffix in (".h", ".cpp") and stale not in files and "Generated by " + TOOL in \
                    stale.read_text(encoding="utf-8", errors="replace"):
                stale.unlink()
                removed += 1
    print(f"gen_views: {len(views)} classes, {written} files written, {removed} removed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
