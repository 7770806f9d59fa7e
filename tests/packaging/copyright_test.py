#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks debian/copyright against the notices in the sources, as licensecheck
reads them. Fails when a file's notice names another licence than the
paragraph of debian/copyright that covers it, when a file that can carry a
notice has none, when a Files pattern matches no file, when a licence is
named without its text, in debian/copyright or, for the upstream tarball,
among the sources, or when the Unicode paragraph names another version of
the Unicode Character Database than the generated tables report.

The files are the tracked ones of a git checkout, or every file but the
build folders of an unpacked source.

    copyright_test.py SOURCE_DIR
"""

import os
import re
import subprocess
import sys

from debian import copyright as dep5

# How each licence of debian/copyright is written in a file's notice: its
# SPDX identifier, and the names licensecheck gives it. licensecheck 3.3.5
# reads an SPDX tag of the GPL without its "or later" (GPL-3.0-only is "GPL-3"
# too), which is why the tag itself is compared as well; it knows the
# Unicode License V3 only by its text, under the older name of the same
# terms, and not by its tag.
LICENCES = {
    "GPL-3+": ("GPL-3.0-or-later", {"GPL-3.0-or-later", "GPL-3"}),
    "CC0-1.0": ("CC0-1.0", {"CC0-1.0"}),
    "Unicode-3.0": ("Unicode-3.0", {"Unicode-DFS-2016"}),
}

# What carries no notice of its own, and why. What licensecheck reads in
# these is what they mention (the lock file names the licence of the package
# it pins), so it is not compared either.
NO_NOTICE_SUFFIXES = {
    ".png": "an image",
    ".json": "JSON has no comments",
}
NO_NOTICE_FOLDERS = {
    "fuzz/corpus/": "the fuzz inputs are replayed byte for byte",
    "LICENSES/": "the licences' own texts",
}
NO_NOTICE_FILES = {
    "LICENSE": "the licence's own text",
    "debian/copyright": "it states every licence, and licensecheck reads them all",
    "tools/orca/packages": "a list the shell splits into package names, where a comment"
                           " would be names too",
}

# The packaging, whose licence debian/copyright states itself; dpkg's files
# either have no comments or are parsed by tools. A notice there is compared
# all the same.
NOTICE_OPTIONAL_FOLDERS = ("debian/",)

# A file that is not to be edited for its notice may have it beside it, in
# FILE.license, as REUSE does for files that cannot carry one.
SIDECAR = ".license"

BUILD_FOLDERS = re.compile(r"^(build|build-[^/]*|obj-[^/]*)$")
UNBUILT_DEBIAN = re.compile(r"^debian/(dilizi|tmp|\.debhelper|files|debhelper-build-stamp"
                            r"|[^/]*\.substvars|[^/]*\.debhelper\.log)(/|$)")
SPDX_TAG = re.compile(r"SPDX-License-Identifier:\s*(.*?)\s*(?:-->|\*/)?\s*$")
SPDX_HOLDER = re.compile(r"SPDX-FileCopyrightText:\s*\S")
UCD_IN_COMMENT = re.compile(r"Unicode\s+Character\s+Database\s+([0-9]+(?:\.[0-9]+)*)")
UNICODE_VERSION = re.compile(r'unicode_version\{"([0-9.]+)"\}')
# Short names joined in a License field; "X with Y exception" is one name.
LICENCE_JOINS = re.compile(r"\s*(?:,|\band\b|\bor\b)\s*")
HEAD_LINES = 60


def source_files(top):
    """The files of the sources, as paths relative to top."""
    # A worktree has a file .git, a clone a folder.
    if os.path.exists(os.path.join(top, ".git")):
        out = subprocess.run(["git", "-C", top, "ls-files", "-z"], check=True,
                             stdout=subprocess.PIPE).stdout.decode("utf-8")
        return sorted(p for p in out.split("\0") if p and os.path.isfile(os.path.join(top, p)))
    found = []
    for folder, subfolders, names in os.walk(top):
        here = os.path.relpath(folder, top)
        subfolders[:] = [s for s in subfolders
                         if s not in (".git", "node_modules", "__pycache__")
                         and not (here == "." and BUILD_FOLDERS.match(s))]
        for name in names:
            path = os.path.normpath(os.path.join(here, name))
            if not UNBUILT_DEBIAN.match(path):
                found.append(path)
    return sorted(found)


def why_no_notice(path):
    """Why the file cannot carry a notice, or None when it can."""
    if path in NO_NOTICE_FILES:
        return NO_NOTICE_FILES[path]
    for folder, why in NO_NOTICE_FOLDERS.items():
        if path.startswith(folder):
            return why
    for suffix, why in NO_NOTICE_SUFFIXES.items():
        if path.endswith(suffix):
            return why
    return None


def licensecheck(top, paths):
    """licensecheck's licence and copyright of each file, as {path: (licence, copyright)}."""
    # Its patterns must mean what they mean in C, whatever the locale.
    env = dict(os.environ, LC_ALL="C.UTF-8")
    out = subprocess.run(["licensecheck", "--machine", "--copyright", "--shortname-scheme=spdx",
                          "--check=.", "--ignore=^$", "--"] + paths,
                         cwd=top, env=env, check=True, stdout=subprocess.PIPE).stdout
    found = {}
    for line in out.decode("utf-8", errors="replace").splitlines():
        fields = line.split("\t")
        if len(fields) == 3:
            found[fields[0]] = (fields[1], fields[2])
    missing = set(paths) - set(found)
    if missing:
        sys.exit("licensecheck said nothing of: " + ", ".join(sorted(missing)))
    return found


def spdx_notice(top, path):
    """The SPDX licence tags in the head of a file, and whether it names a holder."""
    with open(os.path.join(top, path), "rb") as f:
        head = f.read().decode("utf-8", errors="replace").splitlines()[:HEAD_LINES]
    tags = [m.group(1) for m in map(SPDX_TAG.search, head) if m]
    return tags, any(SPDX_HOLDER.search(line) for line in head)


def has_notice(top, path, detected):
    tags, names_holder = spdx_notice(top, path)
    licence, holder = detected[path]
    return bool(tags) or names_holder or licence != "UNKNOWN" or holder != "*No copyright*"


def licence_names(synopsis):
    return [n for n in LICENCE_JOINS.split(synopsis.strip()) if n]


def check_notice(top, path, notice_path, paragraph, detected, faults):
    """A file's notice, read from notice_path, against the paragraph covering it."""
    name = paragraph.license.synopsis
    if name not in LICENCES:
        faults.append("%s: debian/copyright gives it %s, which this test cannot compare;"
                      " add its SPDX identifier and licensecheck's names" % (path, name))
        return
    spdx, licensecheck_names = LICENCES[name]
    tags, names_holder = spdx_notice(top, notice_path)
    licence, holder = detected[notice_path]
    for tag in tags:
        if tag != spdx:
            faults.append("%s: its notice says %s, debian/copyright %s (%s)"
                          % (path, tag, name, spdx))
    if licence != "UNKNOWN" and licence not in licensecheck_names:
        faults.append("%s: licensecheck reads %s, debian/copyright gives %s"
                      % (path, licence, name))
    if licence == "UNKNOWN" and not tags:
        faults.append("%s: no licence notice" % path)
    if holder == "*No copyright*" and not names_holder:
        faults.append("%s: no copyright notice" % path)


def check_files(top, copyright, paths, faults):
    """Every file's notice against its paragraph."""
    sidecars = {p for p in paths if p.endswith(SIDECAR) and p[:-len(SIDECAR)] in paths}
    # What cannot carry a notice is not read: licensecheck 3.3.9 says
    # nothing at all of some images, where 3.3.5 says UNKNOWN.
    detected = licensecheck(top, [p for p in paths if why_no_notice(p) is None])
    for path in paths:
        if path in sidecars:
            continue
        paragraph = copyright.find_files_paragraph(path)
        if paragraph is None:
            faults.append("%s: no Files paragraph of debian/copyright covers it" % path)
            continue
        notice_path = path + SIDECAR if path + SIDECAR in sidecars else path
        if why_no_notice(path) is not None:
            continue
        if path.startswith(NOTICE_OPTIONAL_FOLDERS) and not has_notice(top, notice_path, detected):
            continue
        check_notice(top, path, notice_path, paragraph, detected, faults)


def check_patterns(copyright, paths, faults):
    """Every Files pattern matches a file."""
    for paragraph in copyright.all_files_paragraphs():
        for pattern in paragraph.files:
            matcher = dep5.globs_to_re([pattern])
            if not any(matcher.match(p) for p in paths):
                faults.append("debian/copyright: Files: %s matches no file" % pattern)


def check_licence_texts(copyright, faults):
    """Every licence named has its text, in its own paragraph or in place."""
    texts = {p.license.synopsis for p in copyright.all_license_paragraphs() if p.license.text.strip()}
    named = []
    if copyright.header.license is not None:
        named.append(("the header", copyright.header.license))
    for paragraph in copyright.all_files_paragraphs():
        named.append(("Files: " + " ".join(paragraph.files), paragraph.license))
    for where, licence in named:
        if licence.text.strip():
            continue
        for name in licence_names(licence.synopsis):
            if name not in texts:
                faults.append("debian/copyright: %s names %s without its text" % (where, name))


def check_upstream_licence_texts(top, paths, faults):
    """Every licence that a notice names has its text among the sources, so
    that it travels with the upstream tarball, which has no debian/: the
    program's own in LICENSE, the others in LICENSES/, by their SPDX
    identifiers."""
    named = {tag for path in paths if why_no_notice(path) is None
             for tag in spdx_notice(top, path)[0]}
    for tag in sorted(named - {LICENCES["GPL-3+"][0]}):
        text = "LICENSES/%s.txt" % tag
        if text not in paths or not os.path.getsize(os.path.join(top, text)):
            faults.append("%s: a notice names %s, whose text is not there" % (text, tag))


def check_unicode_version(top, copyright, faults):
    """The Unicode paragraph names the version the generated tables report."""
    tables = "src/core/unicode_tables.cpp"
    with open(os.path.join(top, tables), encoding="utf-8") as f:
        reported = UNICODE_VERSION.search(f.read())
    if reported is None:
        faults.append("%s: no unicode_version" % tables)
        return
    paragraph = copyright.find_files_paragraph(tables)
    stated = UCD_IN_COMMENT.search(paragraph.comment or "") if paragraph else None
    if stated is None:
        faults.append("debian/copyright: the paragraph of %s names no version of the"
                      " Unicode Character Database" % tables)
    elif stated.group(1) != reported.group(1):
        faults.append("debian/copyright: the Unicode Character Database %s, but %s is of %s"
                      % (stated.group(1), tables, reported.group(1)))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    top = sys.argv[1]
    with open(os.path.join(top, "debian/copyright"), encoding="utf-8") as f:
        copyright = dep5.Copyright(f, strict=True)
    paths = source_files(top)
    faults = []
    check_files(top, copyright, paths, faults)
    check_patterns(copyright, paths, faults)
    check_licence_texts(copyright, faults)
    check_upstream_licence_texts(top, paths, faults)
    check_unicode_version(top, copyright, faults)
    for fault in faults:
        print("FAIL: " + fault)
    if faults:
        return 1
    print("ok: debian/copyright agrees with the notices of the %d files" % len(paths))
    return 0


if __name__ == "__main__":
    sys.exit(main())
