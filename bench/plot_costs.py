#!/usr/bin/python3
"""Draws bench/costs.svg from queue_bench's JSON output.

    taskset -c 3 build/release/bench/queue_bench \
      --benchmark_enable_random_interleaving=true \
      --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
      --benchmark_out=queue.json --benchmark_out_format=json
    /usr/bin/python3 bench/plot_costs.py queue.json bench/costs.svg

Left panel: the time of one drain against n, log-log, for the queue and for
the memmove baseline. Right panel: each constant-time operation beside its
plain-array twin. Medians are drawn when the run has repetitions, else the
single figures. Needs Debian's python3-matplotlib.
"""

import json
import sys

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend comes first)

# Same input, same file: no random ids, no date, text kept as text.
matplotlib.rcParams["svg.hashsalt"] = "costs"
matplotlib.rcParams["svg.fonttype"] = "none"
matplotlib.rcParams["font.size"] = 10

NS_PER_UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

# Each constant-time row and the twin it is measured against.
PAIRS = [
    ("BM_Queue", "BM_ArrayStore", "Queue"),
    ("BM_Element", "BM_ArrayLoad", "Element"),
    ("BM_Read/Front", "BM_ArrayFixedLoad", "Front"),
    ("BM_Read/Final", "BM_ArrayFixedLoad", "Final"),
    ("BM_Read/Size", "BM_ArrayFixedLoad", "Size"),
    ("BM_Read/Empty", "BM_ArrayFixedLoad", "Empty"),
]


def load_times(path):
    """Maps each row name to its real time in ns, the median if there is one;
    also says which of the two it gives."""
    with open(path, encoding="utf-8") as stream:
        report = json.load(stream)
    singles, medians = {}, {}
    for row in report["benchmarks"]:
        name = row.get("run_name", row["name"])
        time_ns = row["real_time"] * NS_PER_UNIT[row.get("time_unit", "ns")]
        if row.get("run_type") == "aggregate":
            if row.get("aggregate_name") == "median":
                medians[name] = time_ns
        else:
            singles.setdefault(name, time_ns)
    return (medians, "medians of the repetitions") if medians else (
        singles, "one run of each row")


def drain_series(times, family):
    points = sorted(
        (int(name.split("/")[1]), time_ns)
        for name, time_ns in times.items()
        if name.startswith(family + "/")
    )
    return [n for n, _ in points], [t for _, t in points]


def draw_drain(axes, times):
    series = {}
    for family, label, style in [
        ("BM_Drain", "BM_Drain: Dequeue until empty", dict(
            marker="o", markersize=8, linestyle="-")),
        ("BM_DrainMemmove", "BM_DrainMemmove: the same shifts by memmove",
         dict(marker="s", markersize=4, linestyle="--")),
    ]:
        series[family] = drain_series(times, family)
        axes.plot(*series[family], label=label, **style)
    # The ratio at each n, under the points, since the two lines overlap.
    for n, drain, memmove in zip(series["BM_Drain"][0], series["BM_Drain"][1],
                                 series["BM_DrainMemmove"][1]):
        axes.annotate(f"{drain / memmove:.2f}x", (n, min(drain, memmove)),
                      textcoords="offset points", xytext=(6, -14),
                      fontsize=8)
    axes.set_xscale("log")
    axes.set_yscale("log")
    axes.margins(x=0.08, y=0.12)
    axes.set_xlabel("n, elements in the queue at the start of the drain")
    axes.set_ylabel("time of one drain of n elements (ns)")
    axes.set_title("Draining n elements (ratio to memmove beside each n)")
    axes.grid(True, which="major", linewidth=0.5)
    axes.grid(True, which="minor", linewidth=0.2)
    axes.legend(loc="upper left")


def draw_constant(axes, times):
    width = 0.38
    places = range(len(PAIRS))
    module = [times[row] for row, _, _ in PAIRS]
    twins = [times[twin] for _, twin, _ in PAIRS]
    axes.bar([p - width / 2 for p in places], module, width,
             label="the queue operation")
    axes.bar([p + width / 2 for p in places], twins, width,
             label="its plain-array twin, BM_Array...")
    for place, (row, twin, _) in zip(places, PAIRS):
        top = max(times[row], times[twin])
        axes.annotate(f"{times[row] / times[twin]:.2f}x", (place, top),
                      textcoords="offset points", xytext=(0, 3),
                      ha="center", fontsize=8)
    axes.set_xticks(list(places))
    axes.set_xticklabels(
        [f"{label}\nvs {twin[len('BM_Array'):]}" for _, twin, label in PAIRS],
        fontsize=8)
    axes.set_ylabel("time of one operation (ns); ratio to the twin above")
    axes.set_ylim(0, max(module + twins) * 1.25)
    axes.set_title("Constant-time operations beside their twins")
    axes.grid(True, axis="y", linewidth=0.5)
    axes.set_axisbelow(True)
    axes.legend(loc="upper right")


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(f"usage: {argv[0]} QUEUE_BENCH.json [OUT.svg]")
    times, kind = load_times(argv[1])
    out = argv[2] if len(argv) == 3 else "costs.svg"
    figure, (left, right) = plt.subplots(1, 2, figsize=(13, 5))
    draw_drain(left, times)
    draw_constant(right, times)
    figure.suptitle(f"queue_bench, real time: {kind}")
    figure.tight_layout()
    figure.savefig(out, format="svg", metadata={"Date": None})


if __name__ == "__main__":
    main(sys.argv)
