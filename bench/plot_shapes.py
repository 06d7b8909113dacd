#!/usr/bin/python3
"""Draws bench/shapes.svg from the CSV that shape_runs writes.

    taskset -c 3 build/release/bench/shape_runs build/release/src/PruebaBasica \\
      build/release/bench/plain_dialogue build/release/bench/scan_limit \\
      build/release/bench/read_copy --rounds 21 --dir /tmp --csv shapes.csv
    /usr/bin/python3 bench/plot_shapes.py shapes.csv bench/shapes.svg

One group of bars for each input shape: the median cpu time of a whole run
of PruebaBasica, of the pure read(2) copy, of the read(2) + vector scan
limit and of the scanf dialogue, on a log scale, with the ratio of PruebaBasica's median to each
other median above its bar.
Needs Debian's python3-matplotlib.
"""

import csv
import sys

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend comes first)

# Same input, same file: no random ids, no date, text kept as text.
matplotlib.rcParams["svg.hashsalt"] = "shapes"
matplotlib.rcParams["svg.fonttype"] = "none"
matplotlib.rcParams["font.size"] = 10

PROGRAMS = ["PruebaBasica", "read copy", "scan limit", "scanf dialogue"]


def load(path):
    """Maps (input, program) to the median cpu time in ms; also gives the
    inputs in the order of the file."""
    times, inputs = {}, []
    with open(path, encoding="utf-8", newline="") as stream:
        for row in csv.DictReader(stream):
            times[(row["input"], row["program"])] = float(row["median_ms"])
            if row["input"] not in inputs:
                inputs.append(row["input"])
    return times, inputs


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(f"usage: {argv[0]} SHAPES.csv [OUT.svg]")
    times, inputs = load(argv[1])
    out = argv[2] if len(argv) == 3 else "shapes.svg"
    figure, axes = plt.subplots(figsize=(9, 5))
    width = 0.2
    for k, program in enumerate(PROGRAMS):
        offset = k - (len(PROGRAMS) - 1) / 2
        places = [i + offset * width for i in range(len(inputs))]
        heights = [times[(shape, program)] for shape in inputs]
        axes.bar(places, heights, width, label=program)
        if program == PROGRAMS[0]:
            continue
        for place, shape in zip(places, inputs):
            ratio = times[(shape, PROGRAMS[0])] / times[(shape, program)]
            axes.annotate(f"{ratio:.2f}x", (place, times[(shape, program)]),
                          textcoords="offset points", xytext=(0, 3),
                          ha="center", fontsize=8)
    axes.set_yscale("log")
    axes.set_ylim(bottom=1)
    axes.set_xticks(list(range(len(inputs))))
    axes.set_xticklabels(inputs)
    axes.set_ylabel("median cpu time of a whole run (ms, log scale)")
    axes.set_title("70 MB inputs: PruebaBasica's median time as a ratio to "
                   "each other program's, above its bar")
    axes.grid(True, axis="y", which="both", linewidth=0.3)
    axes.set_axisbelow(True)
    axes.legend(loc="upper right")
    figure.tight_layout()
    figure.savefig(out, format="svg", metadata={"Date": None})


if __name__ == "__main__":
    main(sys.argv)
