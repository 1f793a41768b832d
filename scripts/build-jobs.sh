#!/usr/bin/env bash
# How many build jobs fit this machine now, printed as "JOBS LINK_JOBS": each job may take as much
# memory as the heaviest compile or link of the sanitizer test build (PEAK_MIB), so the jobs are
# the cores, but no more than the memory available now holds; the links, a pool of their own
# within those jobs, at most two.
# usage: build-jobs.sh PEAK_MIB
set -euo pipefail
peak=${1:?usage: build-jobs.sh PEAK_MIB}
cores=$(nproc)
available=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
jobs=$(( available / peak ))
(( jobs > cores )) && jobs=$cores
(( jobs < 1 )) && jobs=1
links=$(( jobs < 2 ? jobs : 2 ))
echo "$jobs $links"
