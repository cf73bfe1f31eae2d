#!/usr/bin/env bash
# Says (exit status 0) whether this machine's kernel runs 32-bit x86 Linux programs, which
# Wine's 32-bit side (wine32:i386) is: it starts the i386 dynamic loader (from libc6:i386).
# A kernel without 32-bit emulation refuses it with "Exec format error".
# Usage: scripts/runs-32bit-linux.sh
[[ -x /lib/ld-linux.so.2 ]] && /lib/ld-linux.so.2 --version >/dev/null 2>&1
