#!/usr/bin/env python3
"""Times code search against single-threaded ripgrep over the same generated repository.

Generates a seeded tree of code files (plus files and folders both must leave alone), then for 1, 10
and 50 symbols runs `code_search_run` (no anchors, a limit no tree reaches) and
`rg -j1` with the same file selection, once with the whole-identifier look-around pattern (-P) and
once with fixed strings (-F; in this tree every occurrence of a symbol is a whole identifier). It
checks that all three find the same set of files and prints our time over rg's (best of --runs).

    make bench
    bench/code_search_vs_ripgrep.py                 # 1,000 and 10,000 files
    bench/code_search_vs_ripgrep.py --files 100000  # by hand
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
CODE_EXT = ["js", "mjs", "cjs", "ts", "tsx", "jsx", "vue", "svelte", "swift", "py", "go", "rb", "kt", "java"]
SKIP_DIRS = ["node_modules", ".git", ".build", "build", "dist", "Pods", "DerivedData", ".next", ".nuxt",
             "vendor", "coverage", ".venv", "venv", "__pycache__", "out", ".cache", ".claude", ".swiftpm"]
SYMBOL_COUNTS = [1, 10, 50]
NO_LIMIT = 1_000_000_000

VERBS = ["create", "list", "retrieve", "update", "delete", "confirm", "capture", "refund", "attach", "detach",
         "verify", "expire", "finalize", "schedule", "cancel", "resume", "archive", "restore", "publish", "revoke"]
NOUNS = ["PaymentIntent", "Customer", "Invoice", "Subscription", "Webhook", "Session", "Token", "Refund",
         "Charge", "Dispute", "Payout", "Coupon", "Price", "Product", "Account", "Transfer", "Balance",
         "Mandate", "Quote", "Order"]
FILLER = ["value", "result", "items", "count", "index", "config", "options", "handler", "request", "response",
          "render", "state", "props", "context", "logger", "cache", "store", "query", "params", "payload",
          "userId", "total", "offset", "format", "parse", "encode", "decode", "merge", "filter", "reduce",
          "mapper", "timeout", "retries", "element", "children", "theme", "router", "layout", "widget", "model"]
PROSE = ["the", "cache", "is", "warm", "before", "we", "render", "café", "naïve", "→", "retry", "later", "ok"]


def make_symbols(rng):
    """50 distinct API-like names, none inside another or inside any filler word."""
    names = [verb + noun + suffix for verb in VERBS for noun in NOUNS for suffix in ("", "Async")]
    rng.shuffle(names)
    chosen = []
    for name in names:
        if any(name in other or other in name for other in chosen):
            continue
        if any(name in word for word in FILLER):
            continue
        chosen.append(name)
        if len(chosen) == max(SYMBOL_COUNTS):
            return chosen
    raise RuntimeError("not enough symbols")


def code_line(rng, symbols_here):
    a, b, c = rng.choice(FILLER), rng.choice(FILLER), rng.choice(FILLER)
    if symbols_here and rng.random() < 0.3:
        symbol = symbols_here.pop()
        return rng.choice([
            f"    const {a} = await client.{symbol}({b}, {c});",
            f"    {a}.{symbol}({{ {b}: {c} }})",
            f"    return {symbol}({a}) ?? {b};",
        ])
    return rng.choice([
        f"    const {a} = {b}.{c}({a}, {rng.randint(0, 999)});",
        f"    if ({a} && {b}.length > {rng.randint(0, 64)}) {{ {c}({a}); }}",
        f"    // {' '.join(rng.choice(PROSE) for _ in range(rng.randint(3, 9)))}",
        f"    {a}[{b}] = {c} + \"{rng.choice(PROSE)}\";",
        f"    for (const {a} of {b}) {{ {c}.push({a}); }}",
        "",
        "}",
    ])


def file_text(rng, symbols_here):
    lines = [f"import {{ {rng.choice(FILLER)} }} from './{rng.choice(FILLER)}';", ""]
    for _ in range(rng.randint(20, 300)):
        lines.append(code_line(rng, symbols_here))
    # Whatever did not fit in goes at the end.
    lines.extend(f"export const alias{i} = {symbol};" for i, symbol in enumerate(symbols_here))
    return "\n".join(lines) + "\n"


def generate(root, files, symbols, seed):
    """A tree of `files` code files, 20 to a folder, each symbol used in about 0-3% of them."""
    rng = random.Random(seed)
    share = {symbol: rng.uniform(0.0, 0.03) for symbol in symbols}
    for i in range(files):
        folder = root / "src" / f"area{i // 400}" / f"module{i // 20}"
        if i % 20 == 0:
            folder.mkdir(parents=True, exist_ok=True)
        used = [symbol for symbol in symbols if rng.random() < share[symbol]]
        path = folder / f"file{i}.{rng.choice(CODE_EXT)}"
        path.write_text(file_text(rng, used), encoding="utf-8")
        # Files that are not code, beside the code, also name the symbols.
        if i % 10 == 0:
            (folder / f"notes{i}.md").write_text(f"Calls {rng.choice(symbols)} and more.\n", encoding="utf-8")
            (folder / f"data{i}.json").write_text(f'{{"call": "{rng.choice(symbols)}"}}\n', encoding="utf-8")
    # Folders both must skip, and a hidden one both must enter.
    for skipped in ("node_modules/lib", "build", "dist/assets", "src/area0/vendor"):
        (root / skipped).mkdir(parents=True, exist_ok=True)
        for symbol in symbols:
            (root / skipped / f"{symbol}.js").write_text(f"{symbol}();\n", encoding="utf-8")
    (root / ".config").mkdir(exist_ok=True)
    (root / ".config" / "hooks.ts").write_text(f"{symbols[0]}();\n", encoding="utf-8")


def our_command(binary, root, symbols):
    return [str(binary), str(root), str(NO_LIMIT), *symbols]


def rg_command(root, symbols, mode):
    command = ["rg", "--no-config", "-j1", "--no-ignore", "--hidden", "--text", "-l", "--max-filesize", "999999"]
    for ext in CODE_EXT:
        command += ["-g", f"*.{ext}"]
    for name in SKIP_DIRS + ["*.app", "*.xcarchive"]:
        command += ["-g", f"!{name}"]
    if mode == "P":
        command.append("-P")
        for symbol in symbols:
            command += ["-e", f"(?<![A-Za-z0-9_$]){symbol}(?![A-Za-z0-9_$])"]
    else:
        command.append("-F")
        for symbol in symbols:
            command += ["-e", symbol]
    return command + ["--", "."]


def run(command, cwd):
    started = time.perf_counter()
    done = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    elapsed = time.perf_counter() - started
    if done.returncode not in (0, 1):
        sys.exit(f"{command[0]} failed ({done.returncode}): {done.stderr.strip()}")
    files = {line[2:] if line.startswith("./") else line for line in done.stdout.splitlines() if line}
    return elapsed, files


def best(command, cwd, runs):
    times, files = [], None
    for _ in range(runs + 1):  # the first run warms the page cache and is not counted
        elapsed, found = run(command, cwd)
        if files is not None and found != files:
            sys.exit(f"{command[0]} answered differently between runs")
        files = found
        times.append(elapsed)
    return min(times[1:]), files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--files", type=int, nargs="+", default=[1000, 10000])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seed", type=int, default=2026)
    parser.add_argument("--binary", type=Path, default=REPO / "build" / "release" / "bench" / "code_search_run")
    parser.add_argument("--keep", action="store_true", help="leave the generated trees in place")
    args = parser.parse_args()

    if not args.binary.exists():
        sys.exit(f"{args.binary} is missing: run `make bench` first")
    if shutil.which("rg") is None:
        sys.exit("ripgrep (rg) is missing")

    symbols = make_symbols(random.Random(args.seed))
    print(f"{'files':>7} {'symbols':>7} {'found':>6} {'ours ms':>9} {'rg -P ms':>9} {'ratio':>6} "
          f"{'rg -F ms':>9} {'ratio':>6}")
    failed = False
    for files in args.files:
        root = Path(tempfile.mkdtemp(prefix=f"quillmere-codesearch-{files}-"))
        try:
            generate(root, files, symbols, args.seed + files)
            for count in SYMBOL_COUNTS:
                chosen = symbols[:count]
                ours, ours_found = best(our_command(args.binary, root, chosen), root, args.runs)
                rg_p, p_found = best(rg_command(root, chosen, "P"), root, args.runs)
                rg_f, f_found = best(rg_command(root, chosen, "F"), root, args.runs)
                same = ours_found == p_found == f_found
                failed = failed or not same
                print(f"{files:>7} {count:>7} {len(ours_found):>6} {ours * 1000:>9.1f} {rg_p * 1000:>9.1f} "
                      f"{ours / rg_p:>6.2f} {rg_f * 1000:>9.1f} {ours / rg_f:>6.2f}"
                      + ("" if same else "  DIFFERENT FILES"), flush=True)
                if not same:
                    for name, found in (("rg -P", p_found), ("rg -F", f_found)):
                        print(f"    only ours vs {name}: {sorted(ours_found - found)[:5]}", file=sys.stderr)
                        print(f"    only {name}: {sorted(found - ours_found)[:5]}", file=sys.stderr)
        finally:
            if args.keep:
                print(f"    tree kept in {root}")
            else:
                shutil.rmtree(root, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
