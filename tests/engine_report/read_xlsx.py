"""Prints every non-empty cell of a workbook as: sheet<TAB>cell<TAB>type<TAB>value (type n, s, f ...),
a wrapping cell's format as sheet<TAB>wrap:cell<TAB>-<TAB>1, then per sheet its row heights
(sheet<TAB>height:row<TAB>-<TAB>points), its page breaks, paper size, orientation, column widths
(width<TAB>A<TAB>-<TAB>12.5) and the print footer as stored (footer<TAB>-<TAB>-<TAB>&L...&C...&R...)."""
import re
import sys
import zipfile

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            print(f"{sheet.title}\t{cell.coordinate}\t{cell.data_type}\t{cell.value}")
            if cell.alignment is not None and cell.alignment.wrap_text:
                print(f"{sheet.title}\twrap:{cell.coordinate}\t-\t1")
    for number, dimension in sorted(sheet.row_dimensions.items()):
        if dimension.height:
            print(f"{sheet.title}\theight:{number}\t-\t{dimension.height:.2f}")
    print(f"{sheet.title}\tbreaks\t-\t{len(sheet.row_breaks.brk)}")
    print(f"{sheet.title}\tpaper\t-\t{sheet.page_setup.paperSize}")
    print(f"{sheet.title}\torientation\t-\t{sheet.page_setup.orientation}")
    for letter, dimension in sorted(sheet.column_dimensions.items()):
        if dimension.width:
            print(f"{sheet.title}\twidth\t{letter}\t{dimension.width:.2f}")
with zipfile.ZipFile(sys.argv[1]) as z:
    for name in sorted(z.namelist()):
        if name.startswith("xl/worksheets/sheet"):
            found = re.search(rb"<oddFooter>(.*?)</oddFooter>", z.read(name), re.S)
            if found:
                footer = found.group(1).decode("utf-8").replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">")
                print(f"{name}\tfooter\t-\t{footer}")
