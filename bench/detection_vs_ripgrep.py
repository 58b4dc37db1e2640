#!/usr/bin/env python3
"""Times stack detection against one single-threaded ripgrep count over the same generated repository.

Generates a seeded tree shaped like an app's repository: code files in folders, most of them plain code and a
share naming service hosts, environment variables and AI model ids; manifests, a lockfile, workflows, shell
scripts, infrastructure files, notes; and a dependency folder both must skip. Then runs `detection_run` (the
built-in catalogue) and `rg -j1 -c 'import|require'` over the same files in alternating pairs and prints both
medians and the median of our time over rg's per pair, wall-clock and processor time, with the load average.

    make bench
    bench/detection_vs_ripgrep.py                 # 10,000 files
    bench/detection_vs_ripgrep.py --files 1000 100000
"""

import random
import shutil
import sys
import tempfile
from pathlib import Path

from paired_timing import arguments, load, paired

SKIP_DIRS = ["node_modules", ".git", ".build", "build", "dist", "Pods", "DerivedData", ".next", ".nuxt",
             "vendor", "coverage", ".venv", "venv", "__pycache__", "out", ".cache", ".claude", ".swiftpm"]

PLAIN = [
    "export function add(a: number, b: number) {{ return a + b; }}",
    "if (value === undefined) {{ throw new Error('missing value'); }}",
    "for (const item of items) {{ total += item.price * item.quantity; }}",
    "// TODO: tidy this up once the new {name} flow is out",
    "const {name} = useMemo(() => compute(props.{name}), [props.{name}]);",
    "    return {{ ...state, {name}: action.payload, loading: false }};",
    "",
    "}}",
]
SIGNALS = [
    "const response = await fetch(`https://api.stripe.com/v1/charges/${{id}}`);",
    "const key = process.env.OPENAI_API_KEY;",
    "const model = \"gpt-4o-mini\";",
    "client.messages.create({{ model: 'claude-3-5-sonnet-20241022', max_tokens: 1024 }});",
    "const docs = 'https://docs.example.org/guide/intro';",
    "const fonts = 'https://fonts.googleapis.com/css2?family=Inter';",
    "KEY = os.getenv(\"ANTHROPIC_API_KEY\")",
    "const url = import.meta.env.VITE_SUPABASE_URL;",
]
NAMES = ["user", "order", "cart", "invoice", "session", "profile", "settings", "items", "total", "query"]
CODE_EXT = ["ts", "tsx", "js", "py", "go", "swift"]


def code_text(rng):
    lines = [f"import {{ {rng.choice(NAMES)} }} from './{rng.choice(NAMES)}';", ""]
    with_signals = rng.random() < 0.25
    for _ in range(rng.randint(20, 200)):
        pool = SIGNALS if with_signals and rng.random() < 0.05 else PLAIN
        lines.append(rng.choice(pool).format(name=rng.choice(NAMES)))
    return "\n".join(lines) + "\n"


def generate(root, files, seed):
    rng = random.Random(seed)
    for n in range(files):
        folder = root / "src" / f"area{n % 50}" / f"part{n % 5}"
        folder.mkdir(parents=True, exist_ok=True)
        kind = rng.randrange(100)
        if kind < 85:
            (folder / f"file{n}.{CODE_EXT[n % len(CODE_EXT)]}").write_text(code_text(rng), encoding="utf-8")
        elif kind < 89:
            (folder / f"deploy{n}.sh").write_text("#!/bin/sh\nset -eu\nnpm run build\nvercel deploy --prod\n")
        elif kind < 92:
            (folder / f"main{n}.tf").write_text('resource "aws_s3_bucket" "b" {}\nresource "google_storage_bucket" "c" {}\n')
        else:
            (folder / f"notes{n}.md").write_text("# Notes\nSee https://api.github.com for details.\n")
    (root / "package.json").write_text(
        '{\n  "dependencies": {\n    "stripe": "^14.0.0",\n    "openai": "^4.0.0"\n  },\n'
        '  "scripts": {\n    "deploy": "vercel deploy"\n  }\n}\n')
    entries = [f'    "node_modules/dep-{n}": {{\n      "version": "1.0.{n % 40}",\n'
               f'      "resolved": "https://registry.npmjs.org/dep-{n}/-/dep-{n}-1.0.{n % 40}.tgz",\n'
               f'      "integrity": "sha512-{"Q" * 86}=="\n    }}' for n in range(2000)]
    (root / "package-lock.json").write_text(
        '{\n  "name": "app",\n  "lockfileVersion": 3,\n  "packages": {\n' + ",\n".join(entries) + "\n  }\n}\n")
    workflows = root / ".github" / "workflows"
    workflows.mkdir(parents=True, exist_ok=True)
    (workflows / "ci.yml").write_text("steps:\n  - uses: actions/checkout@v4\n  - run: vercel deploy\n")
    for n in range(200):
        dependency = root / "node_modules" / f"dep{n}"
        dependency.mkdir(parents=True, exist_ok=True)
        (dependency / "index.js").write_text("module.exports = require('./lib');\n")


def rg_command():
    command = ["rg", "--no-config", "-j1", "--no-ignore", "--hidden", "--text", "-c", "--max-filesize", "999999"]
    for name in SKIP_DIRS + ["*.app", "*.xcarchive"]:
        command += ["-g", f"!{name}"]
    return command + ["-e", "import|require", "--", "."]


def main():
    args = arguments(__doc__, "detection_run")

    print(f"{'files':>7} {'ours ms':>9} {'rg ms':>9} {'ratio':>6} {'ours cpu':>9} {'rg cpu':>9} {'ratio':>6} {'load':>5}")
    for files in args.files:
        root = Path(tempfile.mkdtemp(prefix=f"quillmere-detection-{files}-"))
        try:
            generate(root, files, args.seed + files)
            before = load()
            ours, theirs, ratio, our_out, _ = paired([str(args.binary), str(root)], rg_command(), root, args.pairs)
            print(f"{files:>7} {ours.wall * 1000:>9.1f} {theirs.wall * 1000:>9.1f} {ratio.wall:>6.2f} "
                  f"{ours.processor * 1000:>9.1f} {theirs.processor * 1000:>9.1f} {ratio.processor:>6.2f} "
                  f"{(before + load()) / 2:>5.1f}")
            print("    " + our_out.splitlines()[0], flush=True)
        finally:
            if args.keep:
                print(f"    tree kept in {root}")
            else:
                shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
