"""Resident memory of a process and all its descendants, from /proc.

RSS counts a page shared by several processes (the engine's zygote and its renderers) in
each of them; PSS divides it among them, so the PSS of a tree is its real total. PSS also
divides the pages of a library with any other program that maps it (a test run of the
engine alongside lowers the tree's PSS by tens of MiB), so it serves the comparison with
the bare page, measured right after under the same conditions, and growth is judged on
RSS, which no other program changes. The private memory (USS: pages no other process
maps) is kept too. All in KiB."""

import os
import signal
import statistics


def _children():
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name, "rb") as f:
                stat = f.read().decode("latin-1")
            parent = int(stat[stat.rindex(")") + 2:].split()[1])
        except (OSError, ValueError):
            continue
        children.setdefault(parent, []).append(int(name))
    return children


def _descendants(pid):
    children = _children()
    found, i = [pid], 0
    while i < len(found):
        found += children.get(found[i], [])
        i += 1
    return found


def _kind(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            args = f.read().split(b"\0")
    except OSError:
        return None
    for arg in args:
        if arg.startswith(b"--type="):
            return arg[7:].decode()
    return os.path.basename(args[0].decode("utf-8", "replace")) if args and args[0] else "?"


def _fields(path, keys):
    """The values of KEYS (with their colons) in a /proc file, in KiB; 0 when missing."""
    found = dict.fromkeys(keys, 0)
    try:
        with open(path) as f:
            for line in f:
                key = line.split(":", 1)[0] + ":"
                if key in found:
                    found[key] = int(line.split()[1])
    except (OSError, ValueError, IndexError):
        pass
    return found


def tree(pid):
    """{pid: (kind, rss KiB, pss KiB, uss KiB)} for the process and its descendants; a
    child of the engine's zygote is a renderer (it keeps the zygote's command line)."""
    sample = {}
    forked = set(renderers(pid))
    for p in _descendants(pid):
        kind = "renderer" if p in forked else _kind(p)
        if kind is None:
            continue
        rollup = _fields("/proc/%d/smaps_rollup" % p, ("Rss:", "Pss:", "Private_Clean:",
                                                       "Private_Dirty:"))
        sample[p] = (kind, rollup["Rss:"], rollup["Pss:"],
                     rollup["Private_Clean:"] + rollup["Private_Dirty:"])
    return sample


def append_csv(path, seconds, bot, sample):
    """One sample as lines "seconds,program pid,pid,kind,rss,pss,uss" (KiB), for a look at
    the curve after the soak."""
    new = not path.exists()
    with open(path, "a", encoding="utf-8") as f:
        if new:
            f.write("seconds,program,pid,kind,rss_kib,pss_kib,uss_kib\n")
        for pid, (kind, rss, pss, uss) in sorted(sample.items()):
            f.write("%.0f,%d,%d,%s,%d,%d,%d\n" % (seconds, bot, pid, kind, rss, pss, uss))


def renderers(pid):
    """The engine's renderer processes under the program (forked from its zygote, whose
    command line they keep, or started as renderers)."""
    found = []
    children = _children()
    stack = [pid]
    while stack:
        parent = stack.pop()
        for child in children.get(parent, []):
            stack.append(child)
            if _kind(child) == "renderer" or _kind(parent) == "zygote":
                found.append(child)
    return found


def kill_renderers(pid):
    """SIGKILLs every renderer under the program; returns their process ids."""
    killed = []
    for p in renderers(pid):
        try:
            os.kill(p, signal.SIGKILL)
            killed.append(p)
        except OSError:
            pass
    return killed


def _total(sample, column):
    return sum(values[column] for values in sample.values())


def _by_kind(samples, column):
    kinds = {}
    for sample in samples:
        per = {}
        for kind, *values in sample.values():
            per[kind] = per.get(kind, 0) + values[column - 1]
        for kind, value in per.items():
            kinds.setdefault(kind, []).append(value)
    return {kind: statistics.median(values) for kind, values in kinds.items()}


def _quarters(values):
    """The medians of the four quarters of VALUES, in order."""
    n = len(values)
    return [statistics.median(values[n * i // 4:n * (i + 1) // 4]) for i in range(4)]


def _growth(values):
    """The last quarter's median against the highest median of the three before it, in
    percent, and against the first quarter's. Memory that keeps growing raises the last
    quarter above every earlier one; a single step up that then holds (a page's first use)
    does not."""
    q = _quarters(values)
    highest = max(q[:3])
    return (100.0 * (q[3] - highest) / highest if highest else 0.0,
            100.0 * (q[3] - q[0]) / q[0] if q[0] else 0.0, q[0], q[3])


def _kinds(samples, w):
    pss, rss, uss = _by_kind(samples, 2), _by_kind(samples, 1), _by_kind(samples, 3)
    for kind in sorted(pss):
        w("    - %s: PSS %.0f MiB, private %.0f MiB (RSS %.0f MiB)"
          % (kind, pss[kind] / 1024, uss[kind] / 1024, rss[kind] / 1024))


MIN_SAMPLES = 12  # after warm-up, for a lifetime's growth to count


def report(samples, lifetimes, baseline, w):
    """Writes the memory lines; returns a failure text when memory grew by more than 5 %."""
    w("- Memory (PSS, the tree's real total; RSS summed per process in brackets; growth judged"
      " on RSS), %d samples:" % len(samples))
    failure = None
    longest = []
    for series in lifetimes:
        # Warm-up: the first fifth of the program's life, at least its first minute.
        start = series[0][0]
        span = series[-1][0] - start
        steady = [tree for t, tree in series if t - start >= max(60.0, span / 5)]
        if len(steady) < MIN_SAMPLES:
            continue
        g, from_first, first, last = _growth([_total(s, 1) for s in steady])
        _, pss_first, _, _ = _growth([_total(s, 2) for s in steady])
        _, uss_first, _, _ = _growth([_total(s, 3) for s in steady])
        w("  - a program life of %.0f min: RSS %.0f -> %.0f MiB after warm-up, %+.1f %% over"
          " its highest earlier quarter (%+.1f %% over the first; PSS %+.1f %%, private"
          " %+.1f %%)" % (span / 60, first / 1024, last / 1024, g, from_first, pss_first,
                          uss_first))
        if g > 5.0 and failure is None:
            failure = "memory grew by %.1f %% in a program life of %.0f min" % (g, span / 60)
        if len(steady) > len(longest):
            longest = steady
    if not longest:
        w("  - no program life long enough after warm-up to judge growth")
        return failure
    quor = statistics.median(_total(s, 2) for s in longest)
    quor_rss = statistics.median(_total(s, 1) for s in longest)
    quor_uss = statistics.median(_total(s, 3) for s in longest)
    w("  - Quor's total: PSS %.0f MiB, private %.0f MiB (RSS %.0f MiB)"
      % (quor / 1024, quor_uss / 1024, quor_rss / 1024))
    _kinds(longest, w)
    if baseline and baseline["samples"]:
        bare = statistics.median(_total(s, 2) for s in baseline["samples"])
        bare_rss = statistics.median(_total(s, 1) for s in baseline["samples"])
        bare_uss = statistics.median(_total(s, 3) for s in baseline["samples"])
        w("  - Bare engine page (bench_bare_page: the %d page loads of the bot, %d distinct"
          " pages, in its order; %d loaded in %.0f s; %d samples): PSS %.0f MiB, private"
          " %.0f MiB (RSS %.0f MiB)"
          % (len(baseline["paths"]), baseline["distinct"], baseline["loaded"],
             baseline["seconds"], len(baseline["samples"]), bare / 1024, bare_uss / 1024,
             bare_rss / 1024))
        _kinds(baseline["samples"], w)
        w("  - Ratio Quor / bare page: PSS %.2fx, private %.2fx (goal at most 1.3x: %s;"
          " RSS %.2fx)" % (quor / bare, quor_uss / bare_uss,
                           "met" if max(quor / bare, quor_uss / bare_uss) <= 1.3 else "NOT met",
                           quor_rss / bare_rss))
        if baseline["loaded"] < len(baseline["paths"]):
            w("  - the bare page loaded only %d of the %d pages in its time"
              % (baseline["loaded"], len(baseline["paths"])))
    else:
        w("  - no baseline (bench_bare_page not built, or --no-baseline)")
    return failure
