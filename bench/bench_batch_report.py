#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Write the array section of docs/performance.md from detmath_bench_batch's JSON.

    ./build/bench/detmath_bench_batch --benchmark_repetitions=5 --benchmark_min_time=0.05 \\
        --benchmark_report_aggregates_only=true --benchmark_format=json > batch.json
    python3 bench/bench_batch_report.py batch.json docs/performance.md

The section between the markers below is replaced (appended if absent); the rest of
the file is kept, so run this again after bench/bench_report.py rewrites the file. With
--cr first, the rows of the correctly rounded family (cr.NAME) go to a section of their
own and the other rows are left out.
Benchmarks are named batch/<function>/<side>: side "detmath" (the dispatched target),
"detmath-AVX2", "detmath-SSE4", the host's scalar function's name, "glibc:NAME" or "sleef:NAME".
Times are nanoseconds per element, from items_per_second (medians of the repetitions
where there are several).
"""
import json
import sys

BEGIN = "<!-- BEGIN ARRAY SECTION: bench/bench_batch_report.py -->"
END = "<!-- END ARRAY SECTION -->"
# --cr: the correctly rounded family's rows alone, in a section of their own.
CR_BEGIN = "<!-- BEGIN CR ARRAY SECTION: bench/bench_batch_report.py --cr -->"
CR_END = "<!-- END CR ARRAY SECTION -->"
# The functions whose array form must be within 2x of the host's vector function.
VECTOR_TARGET = {"my_exp", "my_log", "my_sin", "cos", "my_sqrt"}
# The correctly rounded family's, within 1.5x of it (glibc's AVX2 functions).
CR_VECTOR_TARGET = {"cr.exp", "cr.log", "cr.sin", "cr.cos", "cr.pow"}


def table(data):
    have_median = any(b.get("aggregate_name") == "median" for b in data["benchmarks"])
    out = {}
    for b in data["benchmarks"]:
        if have_median and b.get("aggregate_name") != "median":
            continue
        if not have_median and b.get("run_type", "iteration") != "iteration":
            continue
        parts = b.get("run_name", b["name"]).split("/")
        if len(parts) != 3 or parts[0] != "batch" or "items_per_second" not in b:
            continue
        out.setdefault(parts[1], {})[parts[2]] = (1e9 / b["items_per_second"], b.get("label", ""))
    return out


def ns(v):
    return "" if v is None else (f"{v:.3f}" if v < 1 else f"{v:.2f}" if v < 10 else f"{v:.1f}")


def section(data, cr=False):
    ctx = data.get("context", {})
    rows = {f: v for f, v in table(data).items() if f.startswith("cr.") == cr}
    w = []
    w.append(CR_BEGIN if cr else BEGIN)
    w.append("### Array entry points of the correctly rounded family" if cr else "## Array entry points")
    w.append("")
    w.append("Time per element of `detmath::batch` over 4096 arguments (the arguments of the")
    w.append("throughput table above), on the target the dispatch chooses "
             f"(here {ctx.get('dispatched_target', '?')}), on AVX2 and on SSE4,")
    w.append("beside the host's scalar float function in a loop over the same array, glibc's AVX2")
    w.append("vector functions (`_ZGVdN8v_*`, libmvec) and SLEEF's AVX2 functions (`Sleef_*f8_*`).")
    w.append("Every array function gives its scalar function's bits; the vector libraries do not.")
    w.append("")
    w.append(f"- machine: {ctx.get('cpu_model', '?')}; load average at the start: "
             + ", ".join(f"{v:.2f}" for v in ctx.get("load_avg", [])) + " (shared cores)")
    w.append(f"- compiler: {ctx.get('compiler', '?')}; flags: {ctx.get('flags', '?')}")
    w.append(f"- date: {ctx.get('date', '?')}")
    w.append("- **vs scalar**: the array time over the host's scalar time (target: at most 0.5), on the")
    w.append("  dispatched target and on AVX2 (**AVX2 vs scalar**); the SSE4 column has no target;")
    w.append("  **vs vector**: over the fastest host vector function (target for `my_exp`, `my_log`,")
    w.append("  `my_sin`, `cos`, `my_sqrt`: at most 2; for `cr.exp`, `cr.log`, `cr.sin`, `cr.cos`, `cr.pow`:")
    w.append("  at most 1.5). The `cr.` rows are the correctly rounded family's arrays (`detmath::batch::cr`).")
    w.append("")
    w.append("| function | arguments | detmath | detmath AVX2 | detmath SSE4 | host scalar | ns | vs scalar | AVX2 vs scalar | glibc vector | SLEEF | vs vector |")
    w.append("|---|---|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|")
    misses = []
    for f, sides in rows.items():
        if "detmath" not in sides:
            continue
        dm, label = sides["detmath"]
        avx2 = sides.get("detmath-AVX2", (None,))[0]
        sse4 = sides.get("detmath-SSE4", (None,))[0]
        host = next((s for s in sides if not s.startswith("detmath") and ":" not in s), None)
        h = sides[host][0] if host else None
        glibc = next((v[0] for s, v in sides.items() if s.startswith("glibc:")), None)
        sleef = next((v[0] for s, v in sides.items() if s.startswith("sleef:")), None)
        vec = min([v for v in (glibc, sleef) if v is not None], default=None)
        rs = dm / h if h else None
        rv = dm / vec if vec else None
        ra = avx2 / h if h and avx2 is not None else None
        if rs is not None and rs > 0.5:
            misses.append((f, "scalar", rs))
        if ra is not None and ra > 0.5:
            misses.append((f, "scalar on AVX2", ra))
        if f in VECTOR_TARGET and rv is not None and rv > 2:
            misses.append((f, "vector", rv))
        if f in CR_VECTOR_TARGET and rv is not None and rv > 1.5:
            misses.append((f, "vector", rv))
        w.append(f"| `{f}` | {label} | {ns(dm)} | {ns(avx2)} | {ns(sse4)} | `{host}` | {ns(h)} | "
                 f"{'' if rs is None else f'{rs:.2f}'} | {'' if ra is None else f'{ra:.2f}'} | "
                 f"{ns(glibc)} | {ns(sleef)} | {'' if rv is None else f'{rv:.2f}'} |")
    w.append("")
    if misses:
        w.append("Targets missed in this run: " + ", ".join(
            f"`{f}` {r:.2f} vs {k}" for f, k, r in misses) + " (reasons in docs/batch.md).")
    else:
        w.append("Every target met in this run.")
    w.append("")
    w.append("```sh")
    w.append("cmake --build build --target detmath_bench_batch")
    w.append("./build/bench/detmath_bench_batch --benchmark_repetitions=5 --benchmark_min_time=0.05 \\")
    w.append("    --benchmark_report_aggregates_only=true --benchmark_format=json > batch.json")
    w.append("python3 bench/bench_batch_report.py " + ("--cr " if cr else "") + "batch.json docs/performance.md")
    w.append("```")
    w.append(CR_END if cr else END)
    return [x for x in w if x is not None]


def main(argv):
    cr = len(argv) > 1 and argv[1] == "--cr"
    if cr:
        argv = argv[:1] + argv[2:]
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        data = json.load(f)
    with open(argv[2], encoding="utf-8") as f:
        doc = f.read()
    new = "\n".join(section(data, cr))
    begin, end = (CR_BEGIN, CR_END) if cr else (BEGIN, END)
    if begin in doc and end in doc:
        a = doc.index(begin)
        b = doc.index(end) + len(end)
        doc = doc[:a] + new + doc[b:]
    else:
        doc = doc.rstrip("\n") + "\n\n" + new + "\n"
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(doc)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
