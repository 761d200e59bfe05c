#!/usr/bin/env bash
# Formats every C++ file of the project, or with --check lists the files that
# differ from the style in .clang-format and fails when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.hpp' '*.h' '*.cc')
if [ "${1:-}" = "--check" ]; then
  bad=$(printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -I{} sh -c \
    'clang-format --dry-run -Werror "$1" >/dev/null 2>&1 || echo "  $1"' _ {})
  if [ -n "$bad" ]; then
    echo "format: these files are not formatted (run \`make format\`):" >&2
    echo "$bad" | sort >&2
    exit 1
  fi
  exit 0
fi
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 20 clang-format -i
