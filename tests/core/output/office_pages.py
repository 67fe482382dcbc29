#!/usr/bin/python3
"""Prints workbooks as LibreOffice does (headless conversion to PDF) and
prints, as JSON, the text of each printed page per workbook (poppler's
pdftotext), in the order of the arguments."""
import json
import os
import subprocess
import sys
import tempfile


def pages(pdf):
    info = subprocess.run(['pdfinfo', pdf], capture_output=True, text=True, check=True).stdout
    count = int(next(l.split()[1] for l in info.splitlines() if l.startswith('Pages:')))
    return [subprocess.run(['pdftotext', '-f', str(n), '-l', str(n), '-enc', 'UTF-8', '-layout', pdf, '-'],
                           capture_output=True, text=True, check=True).stdout for n in range(1, count + 1)]


def main(paths):
    with tempfile.TemporaryDirectory() as work:
        profile = 'file://' + os.path.join(work, 'profile')
        subprocess.run(['soffice', '-env:UserInstallation=' + profile, '--headless', '--convert-to', 'pdf',
                        '--outdir', work] + paths, capture_output=True, text=True, timeout=600)
        out = [pages(os.path.join(work, os.path.splitext(os.path.basename(p))[0] + '.pdf')) for p in paths]
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == '__main__':
    main(sys.argv[1:])
