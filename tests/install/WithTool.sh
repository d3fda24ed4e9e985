#!/bin/sh
# Runs a validator on an installed file; exit 77 (skip) when the validator is not installed.
if ! command -v "$1" >/dev/null 2>&1; then
  echo "$1 is not installed (scripts/install-deps.sh installs it): skipped"
  exit 77
fi
exec "$@"
