#!/usr/bin/env bash
# Tobrix against the tools a Linux user would pick for the same jobs, side by side in one run on this
# machine, written up as docs/benchmarks.md with a plot of the ratios and a few headline lines in the README:
#   moves        50,000 files renamed in place: tobrix -s -e, mmv, perl rename, a bare renameat2 loop
#   test runs    the same files, nothing changed: tobrix --test, perl rename -n, mmv -n
#   copies       10,000 files of 4 KiB copied into a folder under new names: tobrix -s -e, cp -p in a shell
#                loop, cp -p in one call (which keeps the names), a C loop of the same safe steps
#   collecting   100,000 files in 1,000 folders into a new project: tobrix --saveas --addfilesfromfolder,
#                find, a readdir+fstatat walk
# The jobs are bench/runCommand.sh, testRun.sh, copyFiles.sh and collectFolder.sh, which alternate their
# tools run after run and hand their times over through BENCH_TIMES. Missing peers are installed with
# apt-get; a peer that cannot be had is left out, and the page says so.
# Usage: bench/peers.sh [--runs=N] [--shell-loop-runs=N] [--moves=N] [--copies=N] [--collect=N]
#                       [--dir=DIR] [--page=FILE] [--readme=FILE] [--no-install]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TOBRIX_BUILD_DIR:-build}
TOBRIX=${TOBRIX:-$BUILD/src/app/tobrix}

RUNS=5
SHELL_LOOP_RUNS=3
MOVES=50000
COPIES=10000
COLLECT=100000
BENCH_DIR=${TOBRIX_BENCH_DIR:-/tmp}
PAGE=docs/benchmarks.md
README=README.md
INSTALL=1
usage() { sed -n '/^# Usage:/,/^set /{/^set /d; s/^# \{0,1\}//; p}' "$0" >&2; exit 2; }
for arg in "$@"; do
    case "$arg" in
    --runs=*) RUNS=${arg#*=} ;;
    --shell-loop-runs=*) SHELL_LOOP_RUNS=${arg#*=} ;;
    --moves=*) MOVES=${arg#*=} ;;
    --copies=*) COPIES=${arg#*=} ;;
    --collect=*) COLLECT=${arg#*=} ;;
    --dir=*) BENCH_DIR=${arg#*=} ;;
    --page=*) PAGE=${arg#*=} ;;
    --readme=*) README=${arg#*=} ;;
    --no-install) INSTALL=0 ;;
    *) usage ;;
    esac
done
for number in "$RUNS" "$SHELL_LOOP_RUNS" "$MOVES" "$COPIES" "$COLLECT"; do
    [[ "$number" =~ ^[0-9]+$ && "$number" -gt 0 ]] || usage
done
export TOBRIX_BENCH_DIR=$BENCH_DIR
PLOT=${PAGE%.md}.png
mkdir -p "$(dirname "$PAGE")"

source bench/benchCommon.sh
bench_work peers
TIMES=$WORK/times
started=$(date +%s)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# The peers, and gnuplot for the plot; each on its own, so one that cannot be had leaves the others.
if [ "$INSTALL" = 1 ]; then
    for package in mmv rename gnuplot-nox; do
        scripts/install-deps.sh "$package" || echo "peers: could not install $package" >&2
    done
fi
left_out=()
command -v mmv >/dev/null || left_out+=("mmv and mmv -n (Debian's mmv could not be installed)")
command -v file-rename >/dev/null || left_out+=("perl rename (Debian's rename could not be installed)")

# What is measured is the optimised build scripts/build.sh makes, never a debug or sanitizer build.
TOBRIX_BUILD_TARGET=tobrix scripts/build.sh >&2
cmake --build "$BUILD" --target tobrix bench_runCommandSetup bench_copyLoop bench_collectFolderWalk \
    -- -j"${TOBRIX_JOBS:-$(nproc)}" >&2
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
build_type=$(cache_value CMAKE_BUILD_TYPE)
case "$build_type" in
Release | RelWithDebInfo) ;;
*)
    echo "peers: $BUILD is a '$build_type' build; measure the one scripts/build.sh makes (RelWithDebInfo)" >&2
    exit 1
    ;;
esac
if [ "$(cache_value TOBRIX_SANITIZE)" = ON ]; then
    echo "peers: $BUILD is built with sanitizers; measure the one scripts/build.sh makes" >&2
    exit 1
fi

echo "== moves" >&2
BENCH_TIMES=$TIMES TOBRIX_MODES=pipe bench/runCommand.sh "$RUNS" "$MOVES" >&2
echo "== test runs" >&2
BENCH_TIMES=$TIMES bench/testRun.sh "$RUNS" "$MOVES" >&2
echo "== copies" >&2
BENCH_TIMES=$TIMES PREFIX=new_ SHELL_LOOP=$SHELL_LOOP_RUNS bench/copyFiles.sh "$RUNS" "$COPIES" >&2
echo "== collecting" >&2
BENCH_TIMES=$TIMES bench/collectFolder.sh "$RUNS" "$COLLECT" >&2
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
minutes=$((($(date +%s) - started + 30) / 60))
case "$minutes" in 0) took="under a minute" ;; 1) took="1 minute" ;; *) took="$minutes minutes" ;; esac

# ---- The figures: one row per tool, with its job's fastest median beside it.

thousands() { sed ':a; s/\B[0-9]\{3\}\>/,&/; ta' <<<"$1"; }
declare -A job_title=(
    [moves]="Moving $(thousands "$MOVES") files in place"
    [testrun]="A test run of the same $(thousands "$MOVES") files"
    [copies]="Copying $(thousands "$COPIES") files into a folder under new names"
    [collect]="Collecting $(thousands $(((COLLECT + 99) / 100 * 100))) files in $(thousands $(((COLLECT + 99) / 100))) folders"
)
# ROWS: job, kind, tool, median ms, ratio to the job's fastest, the runs; in the order the jobs wrote them.
ROWS=$WORK/rows
while IFS=$'\t' read -r job kind tool times; do
    read -r -a each <<<"$times"
    printf '%s\t%s\t%s\t%s\t%s\n' "$job" "$kind" "$tool" "$(median "${each[@]}")" "$times"
done <"$TIMES" | awk -F'\t' -v OFS='\t' '
    { row[NR] = $0; job[NR] = $1; ms[NR] = $4
      if (!($1 in fastest) || $4 < fastest[$1]) fastest[$1] = $4 }
    END { for (i = 1; i <= NR; ++i) {
              split(row[i], f, "\t")
              print f[1], f[2], f[3], f[4], sprintf("%.2f", ms[i] / (fastest[job[i]] > 0 ? fastest[job[i]] : 1)), f[5]
          } }' >"$ROWS"
jobs=()
while read -r job; do jobs+=("$job"); done < <(cut -f1 "$ROWS" | uniq)

# $1 / $2, to two places, or to two significant digits below 0.1, which two places would show as 0.00.
factor() { awk -v a="$1" -v b="$2" 'BEGIN { r = a / b; if (r >= 0.1) printf "%.2f", r; else printf "%.2g", r }'; }
seconds() { awk -v ms="$1" 'BEGIN { if (ms >= 1000) printf "%.2f s", ms / 1000; else printf "%d ms", ms }'; }
rows_of() { awk -F'\t' -v job="$1" '$1 == job' "$ROWS"; }
ours() { awk -F'\t' -v job="$1" '$1 == job && $2 == "tobrix" { print $4 }' "$ROWS"; }
others_of() { awk -F'\t' -v job="$1" '$1 == job && $2 != "tobrix"' "$ROWS"; }

# In how many jobs Tobrix is ahead of everything measured, and of every ready-made tool.
summary() {
    local counts first second
    counts=$(awk -F'\t' '
        $2 == "tobrix" { ours[$1] = $4 }
        $2 != "tobrix" { if (!($1 in best) || $4 < best[$1]) best[$1] = $4 }
        $2 == "peer" { if (!($1 in tool) || $4 < tool[$1]) tool[$1] = $4 }
        END { for (j in ours) { all += ours[j] <= best[j]; tools += !(j in tool) || ours[j] <= tool[j] }
              print all + 0, tools + 0 }' "$ROWS")
    read -r first second <<<"$counts"
    [ "$first" != 0 ] || first=none
    [ "$second" != 0 ] || second=none
    echo "Tobrix is the fastest in $first of the ${#jobs[@]} jobs, and ahead of every ready-made tool (the bare C"
    echo "loops, which make only the system calls a job needs, left out) in $second of them."
}

# One sentence on where Tobrix stands in a job, the faster tools named first, fastest first.
verdict() {
    local job=$1 tool ms ours_ms faster=() slower=() joined
    ours_ms=$(ours "$job")
    while IFS=$'\t' read -r _ _ tool ms _ _; do
        if [ "$ms" -lt "$ours_ms" ]; then
            faster+=("$(factor "$ours_ms" "$ms")× as long as $tool ($(seconds "$ms"))")
        else
            slower+=("$tool takes $(factor "$ms" "$ours_ms")× as long ($(seconds "$ms"))")
        fi
    done < <(others_of "$job" | sort -t$'\t' -k4,4n)
    if [ ${#faster[@]} -eq 0 ]; then
        joined=$(printf '%s; ' "${slower[@]}")
        echo "Tobrix ($(seconds "$ours_ms")) is the fastest here: ${joined%; }."
        return
    fi
    joined=$(printf '%s; ' "${faster[@]}")
    echo -n "Tobrix ($(seconds "$ours_ms")) is not the fastest here: it takes ${joined%; }."
    if [ ${#slower[@]} -gt 0 ]; then
        joined=$(printf '%s; ' "${slower[@]}")
        echo -n " Slower than Tobrix: ${joined%; }."
    fi
    echo
}

# One headline line per job: Tobrix's median as a multiple of each other tool's.
headline() {
    local job=$1 tool ms ours_ms parts=() joined
    ours_ms=$(ours "$job")
    while IFS=$'\t' read -r _ _ tool ms _ _; do
        parts+=("$(factor "$ours_ms" "$ms")× $tool")
    done < <(others_of "$job")
    joined=$(printf '%s; ' "${parts[@]}")
    echo "- ${job_title[$job]}: Tobrix $(seconds "$ours_ms"); ${joined%; }"
}

# ---- The plot: a bar per tool, grouped by job, its length the ratio to the job's fastest on a log scale.

plot_note=""
if command -v gnuplot >/dev/null; then
    DATA=$WORK/plot.tsv
    y=0
    labels=()
    for job in "${jobs[@]}"; do
        labels+=("set label \"${job_title[$job]}\" at graph 0.01, first $y font \",11\" front")
        y=$((y + 1))
        while IFS=$'\t' read -r _ kind tool ms ratio _; do
            case "$kind" in
            tobrix) colour=0x1f6fb4 ;;
            floor) colour=0xc8c8c8 ;;
            *) colour=0x808080 ;;
            esac
            printf '%s\t%s\t%s\t%s\t%s\n' "$y" "$ratio" "$colour" "$tool" "${ratio}×  ($(seconds "$ms"))"
            y=$((y + 1))
        done < <(rows_of "$job") >>"$DATA"
        y=$((y + 1))
    done
    top=$(cut -f2 "$DATA" | sort -g | tail -1)
    {
        echo 'set terminal pngcairo size 1000,'$((60 + y * 24))' font "sans,10"'
        echo "set output '$PLOT'"
        echo 'set datafile separator tab'
        printf '%s\n' 'set title "Median time of each tool as a multiple of the fastest in its job (log scale)\nblue: Tobrix, grey: the peers, light grey: bare C loops"'
        echo 'set logscale x'
        echo "set xrange [1:$(awk -v t="$top" 'BEGIN { print t * 4 }')]"
        echo "set yrange [$y:-1]"
        echo 'set xtics nomirror'
        echo 'set ytics nomirror scale 0'
        echo 'set grid xtics'
        echo 'set xlabel "× the time of the fastest"'
        echo 'set border 1'
        echo 'unset key'
        echo 'set style fill solid 0.9 noborder'
        printf '%s\n' "${labels[@]}"
        echo "plot '$DATA' using 2:1:(1):2:(\$1-0.35):(\$1+0.35):3:ytic(4) with boxxyerror lc rgb variable, \\"
        echo "     '' using 2:1:5 with labels left offset 0.5,0"
    } >"$WORK/plot.gp"
    if gnuplot "$WORK/plot.gp" 2>"$WORK/plot.err"; then
        :
    else
        cat "$WORK/plot.err" >&2
        plot_note="gnuplot could not draw the plot: $(head -1 "$WORK/plot.err")"
    fi
else
    plot_note="gnuplot is not installed (apt-get install gnuplot-nox), so this run drew no plot."
fi

# ---- The page.

version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "not installed"; }
cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -1)
fs=$(findmnt -n -o FSTYPE,SOURCE -T "$BENCH_DIR" | awk '{ print $1 " (" $2 ")" }')
memory=$(free -g | awk '/^Mem:/ { print $2 " GiB" }')
command_line="bench/peers.sh --runs=$RUNS --shell-loop-runs=$SHELL_LOOP_RUNS --moves=$MOVES --copies=$COPIES --collect=$COLLECT"
[ "$BENCH_DIR" = /tmp ] || command_line+=" --dir=$BENCH_DIR"
{
    echo "# Tobrix and its peers, side by side"
    echo
    echo "<!-- Written by bench/peers.sh: run it again rather than editing this page. -->"
    echo
    echo "Measured on $(date -u '+%Y-%m-%d at %H:%M UTC') by one run of \`bench/peers.sh\` ($took). In each"
    echo "job the tools take turns, run after run, so that each sees the same moments of the machine; every"
    echo "time is the median of the job's runs."
    echo
    echo "## In short"
    echo
    summary
    echo
    for job in "${jobs[@]}"; do
        echo "- **${job_title[$job]}.** $(verdict "$job")"
    done
    echo
    if [ -z "$plot_note" ]; then
        echo "![Each tool's median time as a multiple of the fastest in its job]($(basename "$PLOT"))"
    else
        echo "$plot_note"
    fi
    echo
    echo "## The machine"
    echo
    echo "| | |"
    echo "|---|---|"
    echo "| CPU | $cpu, $(nproc) cores |"
    echo "| Memory | $memory |"
    echo "| Kernel | Linux $(uname -r) |"
    echo "| Bench folder | $BENCH_DIR, file system $fs |"
    echo "| Load average (1, 5, 15 min) | $load_before at the start, $load_after at the end |"
    echo "| Tobrix | $("$TOBRIX" --version | head -1), $build_type build |"
    echo "| Peers (Debian packages) | mmv $(version mmv), rename $(version rename), coreutils $(version coreutils), findutils $(version findutils) |"
    echo
    echo "## The jobs"
    echo
    echo "Tobrix in bold; in italics the bare C loops, which make only the system calls the job needs: the floor."
    for job in "${jobs[@]}"; do
        echo
        echo "### ${job_title[$job]}"
        echo
        echo "| Tool | Median | × the fastest | Runs (ms) |"
        echo "|---|---:|---:|---|"
        while IFS=$'\t' read -r _ kind tool ms ratio runs; do
            case "$kind" in
            tobrix) tool="**$tool**" ;;
            floor) tool="*$tool*" ;;
            esac
            echo "| $tool | $(seconds "$ms") | $ratio | $runs |"
        done < <(rows_of "$job")
        echo
        verdict "$job"
    done
    echo
    echo "## How it was run"
    echo
    echo "- Each job gives every tool fresh files where the tool changes them, calls \`sync\` before each timed"
    echo "  command, and checks afterwards that the command did all of its work; standard output is read"
    echo "  through a pipe, as a script or a terminal reads it. Times are wall-clock milliseconds of the whole"
    echo "  process."
    echo "- Moves: the prefix \"new_\" added to every name, in place, never replacing a file. Tobrix runs"
    echo "  \`tobrix -s -e p.tbx\` (project read, plan, journal for the undo, text log written); mmv runs"
    echo "  \`mmv '*' 'new_#1'\`; perl rename (Debian's \`file-rename\`) gets the names on its standard input,"
    echo "  \`rename -0 's/^/new_/'\`; the bare loop calls renameat2 with RENAME_NOREPLACE, nothing else."
    echo "- Test runs: \`tobrix --test p.tbx\` prints every file's steps and new name; \`rename -n\` and \`mmv -n\`"
    echo "  print each planned rename. Nothing is changed, so all use the same files."
    echo "- Copies: files of 4 KiB, the prefix \"new_\" added to the copies' names. Tobrix runs a project with"
    echo "  \`--copy --no-overwrite\` and no log; the C loop takes the same safe steps as Tobrix (an unnamed file,"
    echo "  copy_file_range, mode and times, linked in under its name when complete). \`cp -p\` in one call"
    echo "  cannot give new names, so it copies under the old ones: a floor for cp, not the same job. The"
    echo -n "  \`cp -p\` shell loop starts one process per file, "
    if [ "$SHELL_LOOP_RUNS" -lt "$RUNS" ]; then
        echo "so it takes part in only the first $SHELL_LOOP_RUNS of the $RUNS rounds."
    else
        echo "and takes part in every round."
    fi
    echo "- Collecting: \`tobrix -s --saveas=p.tbx --addfilesfromfolder=DIR p.tbx\` reads the tree and saves a new"
    echo "  project of every file; \`find DIR -type f\` lists the files by the types readdir gives, without a"
    echo "  stat; the walk calls fstatat on every entry. The tree is read once before the runs, so all find"
    echo "  it in the cache."
    for tool in "${left_out[@]}"; do
        echo "- Left out: $tool."
    done
    echo
    echo "## Reproduce"
    echo
    echo "On a quiet machine (the figures above are only as quiet as the machine was):"
    echo
    echo '```sh'
    echo "$command_line"
    echo '```'
    echo
    echo "It installs the peers and gnuplot with apt-get where missing, builds \`tobrix\` and the benchmark"
    echo "helpers into \`build/\` (RelWithDebInfo, as \`scripts/build.sh\` configures it), and rewrites this page,"
    echo "its plot and the headline lines in the README. Fewer files and runs give a quick look, for example"
    echo "\`bench/peers.sh --runs=2 --shell-loop-runs=1 --moves=5000 --copies=1000 --collect=10000"
    echo "--page=/tmp/peers.md --readme=\`."
} >"$PAGE"
echo "peers: wrote $PAGE${plot_note:+ (no plot)}" >&2

# ---- The README's headline lines, between its markers.

if [ -n "$README" ]; then
    BEGIN_MARK="<!-- bench/peers.sh writes the lines from here -->"
    END_MARK="<!-- to here -->"
    if grep -qF "$BEGIN_MARK" "$README" && grep -qF "$END_MARK" "$README"; then
        lines=$WORK/headlines
        for job in "${jobs[@]}"; do headline "$job"; done >"$lines"
        awk -v begin="$BEGIN_MARK" -v end="$END_MARK" -v lines="$lines" '
            $0 == begin { print; while ((getline line < lines) > 0) print line; skipping = 1; next }
            $0 == end { skipping = 0 }
            !skipping' "$README" >"$WORK/readme" && cat "$WORK/readme" >"$README"
        echo "peers: updated the headline lines in $README" >&2
    else
        echo "peers: $README has no markers for the headline lines; left alone" >&2
    fi
fi
