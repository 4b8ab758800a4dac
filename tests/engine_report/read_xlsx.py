"""Prints every non-empty cell of a workbook as: sheet<TAB>cell<TAB>type<TAB>value (type n, s, f ...)."""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            print(f"{sheet.title}\t{cell.coordinate}\t{cell.data_type}\t{cell.value}")
    print(f"{sheet.title}\tbreaks\t-\t{len(sheet.row_breaks.brk)}")
