#!/usr/bin/env bash
# How many build jobs fit this machine now, printed as "JOBS LINK_JOBS TEST_COMPILE_JOBS": the jobs
# are the cores; within them the links (up to LINK_MIB each, at most two) and the test compiles
# (up to COMPILE_MIB each) run in pools of their own sized by the memory available now, so the
# light library compiles use every core while the heavy jobs never outgrow the memory.
# usage: build-jobs.sh LINK_MIB COMPILE_MIB
set -euo pipefail
link_peak=${1:?usage: build-jobs.sh LINK_MIB COMPILE_MIB}
compile_peak=${2:?usage: build-jobs.sh LINK_MIB COMPILE_MIB}
cores=$(nproc)
available=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
links=$(( available / (link_peak + link_peak / 2) ))
(( links > 2 )) && links=2
(( links < 1 )) && links=1
tests=$(( (available - links * link_peak) / compile_peak ))
(( tests > cores )) && tests=$cores
(( tests < 1 )) && tests=1
echo "$cores $links $tests"
