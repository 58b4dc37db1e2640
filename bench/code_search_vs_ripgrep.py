#!/usr/bin/env python3
"""Times code search against single-threaded ripgrep over the same generated repository.

Generates a seeded tree of code files (plus files and folders both must leave alone) in which the symbols
are used as whole identifiers in a few files and, in many more, only inside longer identifiers (decoys such
as createCustomerAsync or _createCustomer, which a substring test passes and the whole-identifier test must
refuse). Then for 1, 10 and 50 symbols it runs `code_search_run` (no anchors, a limit no tree reaches) and
`rg -j1` with the same file selection and ripgrep's normal engine with the whole-identifier pattern

    (?:^|[^A-Za-z0-9_$])(?:symbol|...)(?:[^A-Za-z0-9_$]|$)

in alternating pairs, checks that both find the same set of files, and prints both medians and the median
of our time over rg's per pair, wall-clock and processor time, with the load average.

    make bench
    bench/code_search_vs_ripgrep.py                 # 10,000 files
    bench/code_search_vs_ripgrep.py --files 1000 100000
"""

import random
import shutil
import sys
import tempfile
from pathlib import Path

from paired_timing import arguments, load, paired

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


def decoy(rng, symbol):
    """The symbol inside a longer identifier: a letter, digit, "_" or "$" right before or after it."""
    return rng.choice([f"{symbol}Async", f"_{symbol}", f"{symbol}2", f"pre{symbol}",
                       f"{symbol}_v1", f"${symbol}", f"{symbol}Handler"])


def code_line(rng, symbols_here, decoys_here):
    a, b, c = rng.choice(FILLER), rng.choice(FILLER), rng.choice(FILLER)
    if decoys_here and rng.random() < 0.3:
        name = decoy(rng, rng.choice(decoys_here))
        return rng.choice([
            f"    const {a} = await client.{name}({b}, {c});",
            f"    export function {name}({a}) {{ return {b}; }}",
        ])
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


def file_text(rng, symbols_here, decoys_here):
    lines = [f"import {{ {rng.choice(FILLER)} }} from './{rng.choice(FILLER)}';", ""]
    for _ in range(rng.randint(20, 300)):
        lines.append(code_line(rng, symbols_here, decoys_here))
    # Whatever did not fit in goes at the end.
    lines.extend(f"export const alias{i} = {symbol};" for i, symbol in enumerate(symbols_here))
    return "\n".join(lines) + "\n"


def generate(root, files, symbols, seed):
    """A tree of `files` code files, 20 to a folder, each symbol used in about 0-3% of them and inside
    longer identifiers in about 5-15%."""
    rng = random.Random(seed)
    share = {symbol: rng.uniform(0.0, 0.03) for symbol in symbols}
    decoy_share = {symbol: rng.uniform(0.05, 0.15) for symbol in symbols}
    for i in range(files):
        folder = root / "src" / f"area{i // 400}" / f"module{i // 20}"
        if i % 20 == 0:
            folder.mkdir(parents=True, exist_ok=True)
        used = [symbol for symbol in symbols if rng.random() < share[symbol]]
        decoys = [symbol for symbol in symbols if rng.random() < decoy_share[symbol]]
        path = folder / f"file{i}.{rng.choice(CODE_EXT)}"
        path.write_text(file_text(rng, used, decoys), encoding="utf-8")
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


def rg_command(root, symbols):
    command = ["rg", "--no-config", "-j1", "--no-ignore", "--hidden", "--text", "-l", "--max-filesize", "999999"]
    for ext in CODE_EXT:
        command += ["-g", f"*.{ext}"]
    for name in SKIP_DIRS + ["*.app", "*.xcarchive"]:
        command += ["-g", f"!{name}"]
    alternatives = "|".join(symbols)
    command += ["-e", f"(?:^|[^A-Za-z0-9_$])(?:{alternatives})(?:[^A-Za-z0-9_$]|$)"]
    return command + ["--", "."]


def files_of(output):
    return {line[2:] if line.startswith("./") else line for line in output.splitlines() if line}


def main():
    args = arguments(__doc__, "code_search_run")

    symbols = make_symbols(random.Random(args.seed))
    print(f"{'files':>7} {'symbols':>7} {'found':>6} {'ours ms':>9} {'rg ms':>9} {'ratio':>6} {'ours cpu':>9} "
          f"{'rg cpu':>9} {'ratio':>6} {'load':>5}")
    failed = False
    for files in args.files:
        root = Path(tempfile.mkdtemp(prefix=f"quillmere-codesearch-{files}-"))
        try:
            generate(root, files, symbols, args.seed + files)
            for count in SYMBOL_COUNTS:
                chosen = symbols[:count]
                before = load()
                ours, theirs, ratio, our_out, their_out = paired(
                    our_command(args.binary, root, chosen), rg_command(root, chosen), root, args.pairs)
                ours_found, rg_found = files_of(our_out), files_of(their_out)
                same = ours_found == rg_found
                failed = failed or not same
                print(f"{files:>7} {count:>7} {len(ours_found):>6} {ours.wall * 1000:>9.1f} {theirs.wall * 1000:>9.1f} "
                      f"{ratio.wall:>6.2f} {ours.processor * 1000:>9.1f} {theirs.processor * 1000:>9.1f} "
                      f"{ratio.processor:>6.2f} {(before + load()) / 2:>5.1f}" + ("" if same else "  DIFFERENT FILES"),
                      flush=True)
                if not same:
                    print(f"    only ours: {sorted(ours_found - rg_found)[:5]}", file=sys.stderr)
                    print(f"    only rg: {sorted(rg_found - ours_found)[:5]}", file=sys.stderr)
        finally:
            if args.keep:
                print(f"    tree kept in {root}")
            else:
                shutil.rmtree(root, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
