#!/usr/bin/python3
"""Reads an .xls file with two office suites and prints, as JSON, what each
made of its page layout: LibreOffice (headless, converted to OpenDocument)
and Gnumeric (ssconvert, converted to its own XML). For each: the rows that
start a new page, whether the sheet is centred horizontally, the texts of
column A by row, and what the reader printed on stderr."""
import gzip
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

NS = {
    'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0',
    'style': 'urn:oasis:names:tc:opendocument:xmlns:style:1.0',
    'table': 'urn:oasis:names:tc:opendocument:xmlns:table:1.0',
    'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0',
    'fo': 'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0',
    'gnm': 'http://www.gnumeric.org/v10.dtd',
}


def q(name):
    prefix, local = name.split(':')
    return '{%s}%s' % (NS[prefix], local)


def libreoffice(path, work):
    profile = 'file://' + os.path.join(work, 'profile')
    run = subprocess.run(['soffice', '-env:UserInstallation=' + profile, '--headless', '--convert-to', 'ods',
                          '--outdir', work, path], capture_output=True, text=True, timeout=300)
    ods = os.path.join(work, os.path.splitext(os.path.basename(path))[0] + '.ods')
    with zipfile.ZipFile(ods) as z:
        content = ET.fromstring(z.read('content.xml'))
        styles = ET.fromstring(z.read('styles.xml'))
    breaking = set()
    for st in content.iter(q('style:style')):
        props = st.find(q('style:table-row-properties'))
        if props is not None and props.get(q('fo:break-before')) == 'page':
            breaking.add(st.get(q('style:name')))
    breaks, column_a, row = [], {}, 0
    table = next(content.iter(q('table:table')))
    for r in table.iter(q('table:table-row')):
        repeat = int(r.get(q('table:number-rows-repeated'), '1'))
        if r.get(q('table:style-name')) in breaking:
            breaks.append(row)
        cell = r.find(q('table:table-cell'))
        if cell is not None:
            texts = [''.join(p.itertext()) for p in cell.iter(q('text:p'))]
            if texts:
                column_a[str(row)] = '\n'.join(texts)
        row += repeat
    centring = [p.get(q('style:table-centering')) for p in styles.iter(q('style:page-layout-properties'))]
    # The profile's first start and the converter's own chatter are not about the file.
    stderr = [l for l in run.stderr.splitlines() if l.strip() and 'javaldx' not in l]
    return {'page_breaks': breaks, 'centred': any(c in ('horizontal', 'both') for c in centring),
            'column_a': column_a, 'stderr': stderr}


def gnumeric(path, work):
    out = os.path.join(work, 'book.gnumeric')
    run = subprocess.run(['ssconvert', path, out], capture_output=True, text=True, timeout=300)
    root = ET.fromstring(gzip.open(out).read())
    sheet = root.find('.//' + q('gnm:Sheet'))
    breaks = [int(b.get('pos')) for b in sheet.iter(q('gnm:break'))
              if b.get('type') == 'manual' and b in list(sheet.find('.//' + q('gnm:hPageBreaks')) or [])]
    hcenter = sheet.find('.//' + q('gnm:hcenter'))
    column_a = {}
    for c in sheet.iter(q('gnm:Cell')):
        if c.get('Col') == '0' and c.text is not None:
            column_a[c.get('Row')] = c.text
    # Gnumeric guesses the widths of fonts it does not know; that says nothing of the file.
    stderr = [l for l in run.stderr.splitlines() if l.strip() and 'unknown widths for font' not in l
              and not re.match(r'^\*\* \(ssconvert:\d+\): WARNING \*\*: [\d:.]+: EXCEL : unknown widths', l)]
    return {'page_breaks': breaks, 'centred': hcenter is not None and hcenter.get('value') == '1',
            'column_a': column_a, 'stderr': stderr}


def main(path):
    with tempfile.TemporaryDirectory() as work:
        out = {'libreoffice': libreoffice(path, work), 'gnumeric': gnumeric(path, work)}
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == '__main__':
    main(sys.argv[1])
