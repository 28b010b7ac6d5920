#!/usr/bin/env python3
"""Takes the PPDs out of Debian's CUPS driver programs into a cache folder.

Usage: extract_debian_ppds.py OUTPUT [DRIVER...] [--file=PATH...]

Each driver program lists its PPDs with `list` and prints one with `cat NAME`. A name
whose index is not 0 is the same file with another device ID, so only index 0 is kept.
One `cat` per file decompresses the driver's whole archive up to that file (about a second
each): the files are therefore read in one pass through the driver's own index and archive,
and a fixed sample of them is compared byte for byte with `cat`. When the driver is not of
the form this pass reads, every file is taken out with `cat`, on every core.

With --file, only the files of those paths (as the driver lists them after the index, for
example ppd/openprinting/Lexmark/Lexmark_XC4100_Series.ppd) are taken, each with `cat`; a
path that no driver lists fails.

OUTPUT/<driver>/<path> holds each file and OUTPUT/ppds.list their paths relative to OUTPUT,
sorted. A stamp of the drivers' sizes and dates (and of the paths asked for) leaves a
complete cache as it is; a cache that lost a file is taken again.
"""

import base64
import concurrent.futures
import importlib.machinery
import importlib.util
import lzma
import os
import shutil
import subprocess
import sys

DEFAULT_DRIVERS = ["/usr/lib/cups/driver/openprinting-ppds", "/usr/lib/cups/driver/postscript-hp"]
# Every this many files one is checked against the driver's own `cat`.
CHECK_EVERY = 400


def listed_names(driver):
    """The driver's names of index 0, as `cat` takes them."""
    output = subprocess.run([driver, "list"], check=True, capture_output=True).stdout
    names = []
    for line in output.decode("utf-8", "replace").splitlines():
        if not line.startswith('"'):
            continue
        name = line[1:line.index('"', 1)]
        # "<driver>:<index>/<path>"
        path = name.split(":", 1)[-1]
        index, _, rest = path.partition("/")
        if index == "0" and rest:
            names.append((name, rest))
    return names


def cat(driver, name):
    return subprocess.run([driver, "cat", name], check=True, capture_output=True).stdout


def one_pass(driver, names, store):
    """Reads every file in one pass over the driver's archive; False when it cannot."""
    try:
        loader = importlib.machinery.SourceFileLoader("yuld_ppd_driver", driver)
        spec = importlib.util.spec_from_loader("yuld_ppd_driver", loader)
        module = importlib.util.module_from_spec(spec)
        loader.exec_module(module)
        index = module.load()
        archive = base64.b64decode(index.pop("ARCHIVE").encode("ASCII"))
        spans = []
        for name, rest in names:
            start, length = index["0/" + rest][:2]
            spans.append((int(start), int(length), rest))
    except Exception as error:  # a driver of another form
        print(f"{driver}: no one-pass read ({error!r}); taking each file with cat",
              file=sys.stderr)
        return False
    spans.sort()
    decompressor = lzma.LZMADecompressor()
    buffer = bytearray()
    offset = 0  # archive offset of buffer[0]
    pending = archive
    for start, length, rest in spans:
        while offset + len(buffer) < start + length:
            if decompressor.eof:
                raise RuntimeError(f"{driver}: archive ends before {rest}")
            buffer += decompressor.decompress(pending, 1 << 24)
            pending = b""
        store(rest, bytes(buffer[start - offset:start - offset + length]))
        # Drop what no later file needs (files follow one another in the archive).
        drop = start + length - offset
        del buffer[:drop]
        offset += drop
    return True


def extract(driver, folder, wanted=None):
    names = listed_names(driver)
    if wanted is not None:
        names = [(name, rest) for name, rest in names if rest in wanted]
    base = os.path.join(folder, os.path.basename(driver))

    def store(rest, data):
        path = os.path.join(base, rest)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(data)

    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        if wanted is not None:
            # A few files: the driver's own answer for each is the quickest.
            for (name, rest), data in zip(names, pool.map(lambda n: cat(driver, n[0]), names)):
                store(rest, data)
        elif one_pass(driver, names, store):
            checked = names[::CHECK_EVERY]
            for (name, rest), data in zip(checked, pool.map(lambda n: cat(driver, n[0]), checked)):
                with open(os.path.join(base, rest), "rb") as file:
                    if file.read() != data:
                        raise RuntimeError(f"{driver}: {rest} differs from `cat {name}`")
        else:
            for (name, rest), data in zip(names, pool.map(lambda n: cat(driver, n[0]), names)):
                store(rest, data)
    return [os.path.join(os.path.basename(driver), rest) for _, rest in names]


def stamp_of(drivers, wanted):
    lines = []
    for driver in drivers:
        status = os.stat(driver)
        lines.append(f"{driver} {status.st_size} {status.st_mtime_ns}")
    lines += sorted(wanted or [])
    return "\n".join(lines) + "\n"


def all_listed_files_exist(folder, list_path):
    with open(list_path) as file:
        return all(os.path.isfile(os.path.join(folder, line.rstrip("\n"))) for line in file)


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--file=")]
    wanted = {a[len("--file="):] for a in sys.argv[1:] if a.startswith("--file=")} or None
    if not arguments or "" in (wanted or ()):
        print(__doc__, file=sys.stderr)
        return 2
    folder = arguments[0]
    drivers = arguments[1:] or DEFAULT_DRIVERS
    for driver in drivers:
        if not os.access(driver, os.X_OK):
            print(f"{driver} is missing (apt-get install openprinting-ppds "
                  "printer-driver-postscript-hp)", file=sys.stderr)
            return 1
    stamp = stamp_of(drivers, wanted)
    stamp_path = os.path.join(folder, "stamp")
    list_path = os.path.join(folder, "ppds.list")
    try:
        with open(stamp_path) as file:
            if file.read() == stamp and all_listed_files_exist(folder, list_path):
                return 0
    except OSError:
        pass
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    files = []
    for driver in drivers:
        files += extract(driver, folder, wanted)
    if wanted is not None:
        missing = wanted - {path.split(os.sep, 1)[1] for path in files}
        if missing:
            print(f"no driver lists {', '.join(sorted(missing))}", file=sys.stderr)
            shutil.rmtree(folder, ignore_errors=True)
            return 1
    with open(list_path, "w") as file:
        file.write("".join(path + "\n" for path in sorted(files)))
    with open(stamp_path, "w") as file:
        file.write(stamp)
    print(f"{len(files)} PPDs in {folder}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
