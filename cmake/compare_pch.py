#!/usr/bin/env python3
"""Compiles units of a configured build with and then without their precompiled header and prints the CPU
time (user + system) of each compile.
    python3 cmake/compare_pch.py [--build build] [--seed 7] [--count 24]
Units are drawn at random from the layers and the game (tests, benchmarks and fuzz targets left out); the
two compiles of a unit run one after the other, so a busy machine weighs on both alike."""
import argparse, json, random, resource, shlex, subprocess


def cpu_seconds(args, cwd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(args, cwd=cwd, capture_output=True, check=False)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--count", type=int, default=24)
    options = parser.parse_args()
    with open(f"{options.build}/compile_commands.json", encoding="utf-8") as db:
        entries = [e for e in json.load(db) if "-include" in e["command"] and "cmake_pch.hxx" not in e["file"]
                   and not any(part in e["file"] for part in ("/tests/", "/bench/", "/tools/fuzz/"))]
    random.seed(options.seed)
    total = [0.0, 0.0]
    for entry in random.sample(entries, min(options.count, len(entries))):
        args = shlex.split(entry["command"])
        args = args[next(i for i, a in enumerate(args) if a.endswith(("c++", "g++", "clang++"))):]
        args[args.index("-o") + 1] = "/dev/null"
        at = args.index("-include")
        with_pch = cpu_seconds(args, entry["directory"])
        without = cpu_seconds(args[:at] + args[at + 2:], entry["directory"])
        total[0] += with_pch
        total[1] += without
        print(f"{entry['file']}: with {with_pch:.1f} s, without {without:.1f} s", flush=True)
    print(f"all: with {total[0]:.0f} s, without {total[1]:.0f} s, ratio {total[0] / max(total[1], 1e-9):.2f}")


if __name__ == "__main__":
    main()
