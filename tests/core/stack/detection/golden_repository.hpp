/*
 * Provides the fixture writer for the golden detector test, which compares the detector's report
 * on these files with a hand-made JSON report. Any change to a path or content here must therefore
 * be matched in that report. Each file is written through ScratchRepository::write, relative to
 * the repository root.
 */
#pragma once

#include <filesystem>
#include <string>

#include "core/support/scratch_repository.hpp"

namespace quillmere::test_support {

// Lays out the golden repository "golden-app" under `parent` and answers its path. It touches every
// kind of signal: an environment file and its template, a workflow with actions and a deploy command,
// an infrastructure file, a shell script, a package manifest with scripts and engines and its lockfile,
// Python requirements and version file, TypeScript and Python code naming hosts, environment variables
// and model ids, a file over the size limit, a nested checkout, and skipped folders full of hosts.
inline std::filesystem::path writeGoldenRepository(const std::filesystem::path& parent) {
    // The report names its root after the folder's own name, so this must stay golden-app to agree
    // with the golden report.
    const auto root = parent / "golden-app";
    // Captures root by reference; the lambda is used only inside this function, while root is
    // alive.
    const auto write = [&root](const std::string& rel, const std::string& content) {
        ScratchRepository::write(root, rel, content);
    };

    // The detector tests show that .env is never handed on by the walk, so its key and host are
    // expected to give no evidence.
    write(".env", "PAYKIT_SECRET_KEY=sk_live_1234\nhttps://api.hostco.test\n");
    write(".env.example",
          "# Copy to .env\n"
          "PAYKIT_PUBLIC_KEY=\n"
          "MAILER_API_KEY=\n"
          "\n"
          "\n"
          "export UNKNOWN_VAR=1\n"
          "lower_case=2\n");
    write(".github/workflows/deploy.yml",
          "name: Deploy\n"
          "on: push\n"
          "jobs:\n"
          "  deploy:\n"
          "    runs-on: ubuntu-latest\n"
          "    steps:\n"
          "      - uses: actions/checkout@v4\n"
          "      - uses: 'hostco/setup-hostctl@v1'\n"
          "      - run: hostctl deploy --remote-only\n"
          "        env:\n"
          "          PAYKIT_SECRET_KEY: ${{ secrets.PAYKIT_SECRET_KEY }}\n");
    write(".python-version", "3.12.4\n");
    write("build/out.js", "fetch('https://api.hostco.test/x'); process.env.MAILER_API_KEY;\n");
    write("hostco.toml", "app = \"golden-app\"\n");
    write("infra/main.tf",
          "resource \"cloudco_db\" \"main\" {\n"
          "  name = \"app\"\n"
          "}\n"
          "\n"
          "resource \"cloudco_db\" \"replica\" {\n"
          "  name = \"app-replica\"\n"
          "}\n"
          "\n"
          "resource \"cloudco_bucket\" \"assets\" {\n"
          "  url = \"https://storage.cloudco.test/assets\"\n"
          "}\n");
    // A .git file holding a gitdir line, not a folder, sits in libs/forked to make it the nested
    // checkout.
    write("libs/forked/.git", "gitdir: ../../.git/modules/forked\n");
    write("libs/forked/index.ts", "fetch('https://api.mailer.test/forked');\n");
    write("node_modules/paykit/index.js", "const base = 'https://api.paykit.test'; // mc-large-2\n");
    // mailer-sdk is locked twice: at 1.0.0 nested under @paykit/node, and at 2.0.1 at the top
    // level.
    write("package-lock.json",
          "{\n"
          "  \"name\": \"golden-app\",\n"
          "  \"lockfileVersion\": 3,\n"
          "  \"packages\": {\n"
          "    \"\": {\"name\": \"golden-app\"},\n"
          "    \"node_modules/@paykit/node\": {\"version\": \"3.1.4\"},\n"
          "    \"node_modules/@paykit/node/node_modules/mailer-sdk\": {\"version\": \"1.0.0\"},\n"
          "    \"node_modules/mailer-sdk\": {\"version\": \"2.0.1\"},\n"
          "    \"node_modules/typescript\": {\"version\": \"5.4.5\"}\n"
          "  }\n"
          "}\n");
    write("package.json",
          "{\n"
          "  \"name\": \"golden-app\",\n"
          "  \"description\": \"Ships with hostctl deploy, not docker compose\",\n"
          "  \"scripts\": {\n"
          "    \"build\": \"tsc -p .\",\n"
          "    \"release\": \"npm run build && hostctl deploy\"\n"
          "  },\n"
          "  \"engines\": {\n"
          "    \"node\": \">=20.11\"\n"
          "  },\n"
          "  \"dependencies\": {\n"
          "    \"@paykit/node\": \"^3.1.0\",\n"
          "    \"mailer-sdk\": \"2.0.1\",\n"
          "    \"left-pad\": {\"version\": \"1.3.0\"}\n"
          "  },\n"
          "  \"devDependencies\": {\n"
          "    \"typescript\": \"^5.4.0\"\n"
          "  }\n"
          "}\n");
    write("requirements.txt",
          "# Python side\n"
          "paykit==2.3.1 ; python_version >= \"3.9\"\n"
          "requests>=2.31\n"
          "-r requirements-dev.txt\n"
          "Flask==3.0.2\n");
    write("scripts/release.sh",
          "#!/bin/sh\n"
          "set -eu\n"
          "# uses: hostco/not-an-action\n"
          "hostctl deploy --strategy rolling\n");
    // Repeats PAYKIT_SECRET_KEY and api.paykit.test within one file, and both count once per file.
    // It also names fonts.googleapis.com, an asset host that is passed over.
    write("src/api/client.ts",
          "import { PayKit } from \"@paykit/node\";\n"
          "\n"
          "const paykit = new PayKit(process.env.PAYKIT_SECRET_KEY);\n"
          "const BASE = \"https://api.paykit.test/v1\";\n"
          "const STATUS = \"https://api.paykit.test/status\";\n"
          "const FONTS = \"https://fonts.googleapis.com/css2?family=Inter\";\n"
          "const MAIL = \"https://api.mailer.test/send\";\n"
          "const storage = \"https://storage.cloudco.test/bucket\";\n"
          "\n"
          "export async function summarise(text: string) {\n"
          "  return ask({ model: \"mc-large-2\", fallback: \"mc-small-1\", text, key: process.env.MODELCO_API_KEY });\n"
          "}\n"
          "\n"
          "export const again = process.env.PAYKIT_SECRET_KEY;\n"
          "export const unknown = \"https://example.org/docs\";\n");
    // Over the size limit: never read, however much it names.
    std::string big = "const hosts = [\"https://api.hostco.test\", \"mc-huge-9\"];\n";
    // Pads with newlines to exactly 1,000,000 bytes.
    big.resize(1'000'000, '\n');
    write("src/big.ts", big);
    write("src/worker.py",
          "import os\n"
          "\n"
          "MODEL = \"mc-large-2\"\n"
          "KEY = os.getenv(\"MODELCO_API_KEY\")\n"
          "ENDPOINT = \"https://api.modelco.test/v1/chat\"\n"
          "PAY = os.environ[\"PAYKIT_SECRET_KEY\"]\n");
    return root;
}

}  // namespace quillmere::test_support
