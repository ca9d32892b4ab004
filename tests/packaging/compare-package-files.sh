#!/usr/bin/env bash
# Passes when the package holds exactly the files listed (directories aside).
# Usage: compare-package-files.sh PACKAGE.deb LIST
set -euo pipefail
diff -u <(sort "$2") <(dpkg-deb --contents "$1" | awk '$1 !~ /^d/ { print substr($6, 2) }' | sort)
