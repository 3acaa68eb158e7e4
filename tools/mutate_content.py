#!/usr/bin/env python3
"""Mutates every content file and runs the game over each mutation.

Each mutation changes one file of a copy of the content folder (emptied,
truncated, a value of the wrong type, deep nesting, a huge text, a bad
address, a link out of the folder, ...), then runs

    teatime --headless --frames 120 --content COPY

and sorts the outcome:

  clean run    exit 0 and no error that the mutation caused
  clean error  an error line names the mutated file (any exit code)
  failure      a crash, a hang, a sanitizer report, an uncaught exception,
               or a non-zero exit whose errors do not name the file

A scene file is started with --scene so the mutation is read. Usage:

    tools/mutate_content.py --game build-sanitize/App/teatime [--content Content] [--jobs 4]

It exits non-zero when any mutation failed, and writes each failure's output
under --out.
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

JSON_KINDS = (".json", ".scene", ".template", ".asset")
HUGE = 1_000_000
DEEP = 100_000
BAD_ADDRESSES = [
    "../ProjectSettings.json",
    "/etc/passwd",
    "Sprites/Missing.png",
    "Sprites/Rez.png[no_such_sprite]",
    "Links/out.json",  # a link in the copy that leads out of it
    "Scenes/Opening.scene",
    "",
]
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "terminate called",
                   "AddressSanitizer:DEADLYSIGNAL", "Segmentation fault", "Aborted")


def leaves(value, path=()):
    """Every value's path inside a JSON document, containers included."""
    yield path, value
    if isinstance(value, dict):
        for key, item in value.items():
            yield from leaves(item, path + (key,))
    elif isinstance(value, list):
        for index, item in enumerate(value):
            yield from leaves(item, path + (index,))


def replaced(document, path, new):
    if not path:
        return new
    copy = json.loads(json.dumps(document))
    at = copy
    for step in path[:-1]:
        at = at[step]
    at[path[-1]] = new
    return copy


def wrong_type(value):
    if isinstance(value, bool):
        return [value]
    if isinstance(value, (int, float)):
        return "12"
    if isinstance(value, str):
        return 12
    if isinstance(value, list):
        return {"x": 1}
    if isinstance(value, dict):
        return "text"
    return True


def text_of(document):
    return json.dumps(document, indent=1).encode()


def json_mutations(name, data, rng):
    yield "empty", b""
    yield "truncated", data[: len(data) // 2]
    yield "nul and garbage", data + b"\0{{{ garbage"
    yield "overflowing number at the top", b"1e9999"
    try:
        document = json.loads(data)
    except ValueError:
        return
    for root in ([], None, "text", 0):
        yield f"root is {json.dumps(root)}", text_of(root)
    if isinstance(document, dict) and document:
        first = next(iter(document))
        yield "duplicate key", data.replace(b"{", b'{"%s": 1, ' % first.encode(), 1)
    paths = list(leaves(document))[1:]
    strings = [(p, v) for p, v in paths if isinstance(v, str)]
    numbers = [(p, v) for p, v in paths if isinstance(v, (int, float)) and not isinstance(v, bool)]
    addresses = [(p, v) for p, v in strings if "/" in v or "." in v]
    for path, value in rng.sample(paths, min(8, len(paths))):
        yield f"wrong type at {list(path)}", text_of(replaced(document, path, wrong_type(value)))
    for path, value in rng.sample(paths, min(2, len(paths))):
        nested = text_of(replaced(document, path, "@DEEP@"))
        yield f"deep nesting at {list(path)}", nested.replace(b'"@DEEP@"', b"[" * DEEP + b"]" * DEEP)
    for path, value in rng.sample(strings, min(3, len(strings))):
        yield f"huge text at {list(path)}", text_of(replaced(document, path, "x" * HUGE))
    if isinstance(document, dict):
        yield "huge key", text_of({**document, "k" * HUGE: 1})
    for path, value in rng.sample(numbers, min(3, len(numbers))):
        for number in (b"1e9999", b"4294967296", b"-1", b"1e308"):
            marked = text_of(replaced(document, path, "@NUMBER@"))
            yield f"number {number.decode()} at {list(path)}", marked.replace(b'"@NUMBER@"', number)
    for path, value in rng.sample(addresses, min(3, len(addresses))):
        for address in BAD_ADDRESSES:
            yield f"address {address!r} at {list(path)}", text_of(replaced(document, path, address))
    if name.endswith((".scene", ".template")):
        deep_children = b'{"children": [' * 10_000 + b"{}" + b"]}" * 10_000
        if name.endswith(".scene"):
            deep_children = b'{"objects": [' + deep_children + b"]}"
        yield "children nested 10000 deep", deep_children


def png_with_size(data, width, height):
    if len(data) < 33 or data[12:16] != b"IHDR":
        return None
    body = data[12:17 + 12]
    body = body[:4] + struct.pack(">II", width, height) + body[12:]
    return data[:12] + body + struct.pack(">I", zlib.crc32(body)) + data[33:]


def binary_mutations(name, data, rng):
    yield "empty", b""
    yield "truncated", data[: len(data) // 2]
    yield "cut after the header", data[:40]
    flipped = bytearray(data)
    for _ in range(16):
        if flipped:
            flipped[rng.randrange(len(flipped))] ^= 0xFF
    yield "bytes flipped", bytes(flipped)
    yield "garbage", bytes(rng.randrange(256) for _ in range(256))
    if name.endswith(".png"):
        for width, height in ((0x7FFFFFFF, 0x7FFFFFFF), (1, 1), (0, 5)):
            sized = png_with_size(data, width, height)
            if sized:
                yield f"stated size {width}x{height}", sized


def mutations_of(content):
    rng = random.Random(13)
    for folder, _, files in sorted(os.walk(content)):
        for file in sorted(files):
            full = os.path.join(folder, file)
            if os.path.islink(full):
                continue
            name = os.path.relpath(full, content)
            data = open(full, "rb").read()
            make = json_mutations if name.endswith(JSON_KINDS) else binary_mutations
            for what, bytes_ in make(name, data, rng):
                yield name, what, bytes_
            yield name, "link out of the folder", None


def scene_option(name, settings):
    if not name.endswith(".scene"):
        return []
    scene = name[: -len(".scene")]
    return ["--scene", scene] if scene in settings.get("scenes", []) else []


class Worker:
    def __init__(self, content, game, timeout):
        self.base = content
        self.game = game
        self.timeout = timeout
        self.root = tempfile.mkdtemp(prefix="teatime-mutate-")
        self.copy = os.path.join(self.root, "Content")
        self.data = os.path.join(self.root, "data")
        shutil.copytree(content, self.copy, symlinks=True)
        os.makedirs(os.path.join(self.copy, "Links"), exist_ok=True)
        os.symlink("/etc/passwd", os.path.join(self.copy, "Links", "out.json"))

    def run(self, name, what, data, settings):
        target = os.path.join(self.copy, name)
        os.remove(target)
        if data is None:
            os.symlink("/etc/passwd", target)
        else:
            with open(target, "wb") as out:
                out.write(data)
        shutil.rmtree(self.data, ignore_errors=True)
        os.makedirs(self.data)
        command = [self.game, "--headless", "--frames", "120", "--content", self.copy, "--data-dir", self.data]
        command += scene_option(name, settings)
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS="abort_on_error=0:detect_leaks=1", UBSAN_OPTIONS="print_stacktrace=1")
        try:
            done = subprocess.run(command, capture_output=True, timeout=self.timeout, env=env)
            output = (done.stdout + done.stderr).decode("utf-8", "replace")
            code = done.returncode
        except subprocess.TimeoutExpired as expired:
            output = ((expired.stdout or b"") + (expired.stderr or b"")).decode("utf-8", "replace")
            code = None
        finally:
            os.remove(target)
            shutil.copy2(os.path.join(self.base, name), target)
        return classify(name, code, output), code, output


def classify(name, code, output):
    if code is None:
        return "failure: hang"
    if any(mark in output for mark in SANITIZER_MARKS):
        return "failure: sanitizer or crash"
    if code < 0 or code >= 128:
        return "failure: killed by a signal"
    errors = [line for line in output.splitlines() if line.startswith("[Error]")]
    if any(name in line for line in errors):
        return "clean error"
    if code != 0:
        return "failure: exit %d without naming the file" % code
    return "clean run"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--content", default="Content")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--out", default="mutation-failures")
    parser.add_argument("--only", default="", help="mutate only files whose name contains this")
    options = parser.parse_args()
    content = os.path.abspath(options.content)
    game = os.path.abspath(options.game)
    settings = json.load(open(os.path.join(content, "ProjectSettings.json")))
    work = [m for m in mutations_of(content) if options.only in m[0]]
    workers = [Worker(content, game, options.timeout) for _ in range(options.jobs)]
    free = list(workers)
    counts = {}
    failures = []

    def run(item):
        worker = free.pop()
        try:
            return item, worker.run(*item, settings)
        finally:
            free.append(worker)

    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        for done, ((name, what, _), (verdict, code, output)) in enumerate(pool.map(run, work), 1):
            if done % 200 == 0:
                print(f"{done} of {len(work)} run", file=sys.stderr, flush=True)
            kind = verdict.split(":")[0]
            counts[kind] = counts.get(kind, 0) + 1
            if kind == "failure":
                failures.append((name, what, verdict, code, output))
    for worker in workers:
        shutil.rmtree(worker.root, ignore_errors=True)
    os.makedirs(options.out, exist_ok=True)
    for index, (name, what, verdict, code, output) in enumerate(failures):
        with open(os.path.join(options.out, "failure-%03d.txt" % index), "w") as out:
            out.write(f"{name}: {what}\n{verdict} (exit {code})\n\n{output[-20000:]}")
        print(f"FAILED {name}: {what}: {verdict}")
    print(f"mutations {len(work)}, clean runs {counts.get('clean run', 0)}, "
          f"clean errors {counts.get('clean error', 0)}, failures {counts.get('failure', 0)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
