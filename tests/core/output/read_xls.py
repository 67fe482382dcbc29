#!/usr/bin/python3
"""Reads an .xls file with xlrd (an independent reader) and prints what the
tests check as JSON: values, cell formats, merges, rows, columns, page setup."""
import io
import json
import struct
import sys

import xlrd
from xlrd import compdoc


def page_setup(data):
    """Margins, centring, selection, the fit-to-page flag and the sheet's first
    records from the raw BIFF records xlrd skips."""
    doc = compdoc.CompDoc(data)
    stream = doc.get_named_stream('Workbook')
    pos, out, sheet = 0, {'sheet_records': []}, False
    while pos + 4 <= len(stream):
        rtype, length = struct.unpack_from('<HH', stream, pos)
        body = stream[pos + 4:pos + 4 + length]
        if rtype == 0x0809:
            sheet = struct.unpack_from('<H', body, 2)[0] == 0x10
        elif sheet and rtype == 0x0026:
            out['left_margin_inches'] = struct.unpack_from('<d', body)[0]
        elif sheet and rtype == 0x0027:
            out['right_margin_inches'] = struct.unpack_from('<d', body)[0]
        elif sheet and rtype == 0x0083:
            out['hcenter'] = struct.unpack_from('<H', body)[0]
        elif sheet and rtype == 0x001D:
            out['selection'] = list(struct.unpack_from('<HH', body, 1))
        elif sheet and rtype == 0x00A1:
            out['fit_pages'] = list(struct.unpack_from('<HH', body, 6))  # SETUP: pages wide, tall
        elif sheet and rtype == 0x0081:
            out['fit_to_page'] = bool(struct.unpack_from('<H', body)[0] & 0x0100)
        if sheet and len(out['sheet_records']) < 3:
            out['sheet_records'].append(rtype)
        pos += 4 + length
    return out


def main(path):
    with open(path, 'rb') as f:
        data = f.read()
    log = io.StringIO()  # what xlrd says about the file's structure
    book = xlrd.open_workbook(file_contents=data, formatting_info=True, logfile=log)
    sh = book.sheet_by_index(0)
    cells = []
    for r in range(sh.nrows):
        row = []
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            xf = book.xf_list[sh.cell_xf_index(r, c)]
            font = book.font_list[xf.font_index]
            b = xf.border
            row.append({
                'type': {xlrd.XL_CELL_TEXT: 'text', xlrd.XL_CELL_NUMBER: 'number',
                         xlrd.XL_CELL_EMPTY: 'empty', xlrd.XL_CELL_BLANK: 'blank'}.get(cell.ctype, str(cell.ctype)),
                'value': cell.value,
                'font': font.name, 'size': font.height / 20, 'bold': bool(font.bold),
                'format': book.format_map[xf.format_key].format_str,
                'centred': xf.alignment.hor_align == 2,
                'shrink': bool(xf.alignment.shrink_to_fit),
                'borders': [b.left_line_style, b.right_line_style, b.top_line_style, b.bottom_line_style],
                'fill': list(book.colour_map.get(xf.background.pattern_colour_index) or [])
                        if xf.background.fill_pattern == 1 else None,
            })
        cells.append(row)
    out = {
        'rows': sh.nrows, 'cols': sh.ncols, 'cells': cells,
        'merged': [list(m) for m in sh.merged_cells],
        'page_breaks': [b[0] for b in sh.horizontal_page_breaks],
        'row_heights': {str(k): v.height / 20 for k, v in sh.rowinfo_map.items()},
        'col_widths': {str(k): v.width for k, v in sh.colinfo_map.items()},
        'codepage': book.codepage,
        'warnings': log.getvalue().splitlines(),
    }
    out.update(page_setup(data))
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == '__main__':
    main(sys.argv[1])
