#!/usr/bin/env bash
# Lists every tracked source file that differs from .clang-format and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
# Without --Werror clang-format exits 0 on a difference, so a non-zero exit means it could not check.
report=$(git ls-files -z '*.h' '*.cpp' | xargs -0 -r clang-format --dry-run 2>&1) || {
    echo "format-check: clang-format could not check the sources:" >&2
    echo "$report" >&2
    exit 2
}
mapfile -t differ < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' \
    <<<"$report" | sort -u)
if [ ${#differ[@]} -gt 0 ]; then
    echo "format-check: ${#differ[@]} file(s) differ from .clang-format (make format mends them):"
    printf '  %s\n' "${differ[@]}"
    exit 1
fi
echo "format-check: every source file follows .clang-format"
