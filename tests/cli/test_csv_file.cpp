/*
 * Checks the semicolon-separated text reader and writer in csv. parse and parseBytes turn text or
 * raw bytes into a Parsed result: rows, each with its fields and the line it starts on, plus a
 * fault kind and the line where that fault was found. Writer produces bytes that parseBytes reads
 * back unchanged. The other tests cover the cell helpers around them: year-first dotted dates,
 * comma decimals and yes/no words, guarding formula-like text with an apostrophe, and finding and
 * escaping control characters.
 */
#include "cli/CsvFile.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

TEST(CsvFile, ReadsQuotedFieldsLineEndsAndLineNumbers) {
    const std::vector<csv::Row> rows =
        csv::parse(QStringLiteral("a;b;c\r\n1;\"x;y\";\"say \"\"hi\"\"\"\r\n\r\n2;\"two\r\nlines\";\n3;;"))
            .rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].fields, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(rows[1].fields, (QStringList{"1", "x;y", "say \"hi\""}));
    EXPECT_EQ(rows[2].line, 4); // the empty line 3 is skipped
    EXPECT_EQ(rows[2].fields, (QStringList{"2", "two\nlines", ""}));
    EXPECT_EQ(rows[3].line, 6); // the quoted line break counts
    EXPECT_EQ(rows[3].fields, (QStringList{"3", "", ""}));
}

TEST(CsvFile, WritesWhatItReads) {
    csv::Writer w;
    const QStringList fields{"Győr", "a;b", "\"q\"", "two\nlines", " edge ", ""};
    w.row(fields);
    // Every written file starts with the UTF-8 byte-order mark, and each record ends in CRLF. The
    // fields are chosen so that a non-ASCII letter, a separator, quotes, a line break, edge blanks
    // and an empty field must all survive the round trip.
    ASSERT_TRUE(w.bytes().startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(w.bytes().endsWith("\r\n"));
    const std::vector<csv::Row> rows = csv::parseBytes(w.bytes()).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields, fields);
}

TEST(CsvFile, DecodesWindows1250WithoutAMark) {
    QStringEncoder cp1250("windows-1250");
    ASSERT_TRUE(cp1250.isValid());
    const QByteArray bytes = cp1250.encode(QStringLiteral("név;megye\r\nŐrség;Vas\r\n"));
    // Without a mark these bytes are not valid UTF-8, so the reader must fall back to another
    // encoding. The letter checked exists in Windows-1250 but not in Latin-1, so only that
    // fallback yields it.
    const std::vector<csv::Row> rows = csv::parseBytes(bytes).rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].fields.value(0), QStringLiteral("Őrség"));
}

TEST(CsvFile, DatesAndNumbers) {
    // Dates go out year first, zero-padded and ending in a dot. The accepted forms below are
    // dotted, with or without blanks or an unpadded day, or dashed. A month or day out of range, a
    // day-first order, a dashed date with a trailing dot and an empty text give no value.
    EXPECT_EQ(csv::formatDate(QDate(2026, 11, 5)), QStringLiteral("2026.11.05."));
    struct DateCase {
        const char* text;
        QDate date;
    };
    const DateCase dates[] = {{"2026.11.05.", {2026, 11, 5}},
                              {"2026. 11. 05.", {2026, 11, 5}},
                              {"2026-11-05", {2026, 11, 5}},
                              {"2026.11.5", {2026, 11, 5}},
                              {"2026.13.01.", {}},
                              {"2026-02-30", {}},
                              {"05.11.2026", {}},
                              {"2026-11-05.", {}},
                              {"", {}}};
    for (const DateCase& c : dates) {
        SCOPED_TRACE(c.text);
        const std::optional<QDate> d = csv::parseDate(QString::fromUtf8(c.text));
        // An invalid expected QDate marks a text that must be refused, so the presence of a result
        // is compared with that validity first.
        EXPECT_EQ(d.has_value(), c.date.isValid());
        if (d) {
            EXPECT_EQ(*d, c.date);
        }
    }
    // Decimals use a comma, drop trailing zeros up to the given places and round at the last
    // place: 0.125 with two places becomes 0,13.
    EXPECT_EQ(csv::formatDecimal(15.5, 2), QStringLiteral("15,5"));
    EXPECT_EQ(csv::formatDecimal(4325, 0), QStringLiteral("4325"));
    EXPECT_EQ(csv::formatDecimal(0.125, 2), QStringLiteral("0,13"));
    // Parsing takes a comma or a point and accepts a blank between digit groups, but refuses a
    // second separator or trailing letters. parseInteger takes a zero fraction and refuses any
    // other, and parseBoolean gives no value for a word it does not know.
    EXPECT_EQ(csv::parseDecimal(QStringLiteral("12,5")), 12.5);
    EXPECT_EQ(csv::parseDecimal(QStringLiteral("1 234,5")), 1234.5);
    EXPECT_EQ(csv::parseDecimal(QStringLiteral("12.5")), 12.5);
    EXPECT_FALSE(csv::parseDecimal(QStringLiteral("1,2,3")));
    EXPECT_FALSE(csv::parseDecimal(QStringLiteral("12a")));
    EXPECT_EQ(csv::parseInteger(QStringLiteral("120,0")), 120);
    EXPECT_FALSE(csv::parseInteger(QStringLiteral("120,5")));
    EXPECT_EQ(csv::parseBoolean(QStringLiteral("igen")), true);
    EXPECT_EQ(csv::parseBoolean(QStringLiteral("0")), false);
    EXPECT_FALSE(csv::parseBoolean(QStringLiteral("talán")));
}

// A file is read in one encoding: a byte-order mark settles it, otherwise every line must agree. A line that
// does not fit is named, and no record is read.
TEST(CsvFile, OneEncodingPerFileAndTheFirstLineThatBreaksItIsNamed) {
    QStringEncoder cp1250("windows-1250");
    const QByteArray utf8Line = QStringLiteral("Győr;Pápa\r\n").toUtf8();
    const QByteArray cpLine = cp1250.encode(QStringLiteral("Sopron;Tűzoltó\r\n"));
    const QByteArray bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        QByteArray bytes;
        csv::Fault fault;
        int line;
        QString secondField; // of the last record, when read
    };
    QStringEncoder utf16("UTF-16LE");
    // Each case gives its fault and the line where it was found, zero when there is none. The
    // header is plain ASCII, so it fits every candidate encoding, and the second line is the first
    // one that can decide.
    const Case cases[] = {
        {"UTF-8 with a mark", bom + "a;b\r\n" + utf8Line, csv::Fault::None, 0, QStringLiteral("Pápa")},
        {"UTF-8 without a mark", "a;b\r\n" + utf8Line, csv::Fault::None, 0, QStringLiteral("Pápa")},
        {"Windows-1250 throughout", "a;b\r\n" + cpLine + cpLine, csv::Fault::None, 0,
         QStringLiteral("Tűzoltó")},
        {"Latin-1", "a;b\r\nP\xE1pa;F\xF6ld\r\n", csv::Fault::None, 0, QStringLiteral("Föld")},
        {"UTF-16 with a mark", "\xFF\xFE" + QByteArray(utf16.encode(QStringLiteral("a;b\r\nGyőr;Pápa\r\n"))),
         csv::Fault::None, 0, QStringLiteral("Pápa")},
        {"a Windows-1250 line behind a UTF-8 mark",
         bom + "a;b\r\n" + utf8Line + cpLine,
         csv::Fault::BadBytes,
         3,
         {}},
        {"a Windows-1250 line among UTF-8 ones",
         "a;b\r\n" + utf8Line + utf8Line + cpLine + utf8Line,
         csv::Fault::MixedEncoding,
         4,
         {}},
        {"a UTF-8 line among Windows-1250 ones",
         "a;b\r\n" + cpLine + utf8Line,
         csv::Fault::MixedEncoding,
         3,
         {}},
        {"UTF-16 cut in half",
         "\xFF\xFE" + QByteArray(utf16.encode(QStringLiteral("a;b\r\nx;y"))) + "\x3D",
         csv::Fault::BadBytes,
         2,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const csv::Parsed parsed = csv::parseBytes(c.bytes);
        EXPECT_EQ(parsed.fault, c.fault);
        EXPECT_EQ(parsed.faultLine, c.line);
        // A fault leaves no rows at all, so a caller never works on part of a file.
        if (c.fault == csv::Fault::None) {
            ASSERT_FALSE(parsed.rows.empty());
            EXPECT_EQ(parsed.rows.back().fields.value(1), c.secondField);
        } else {
            EXPECT_TRUE(parsed.rows.empty());
        }
    }
}

// Broken quoting and NUL characters are refused at the line where the trouble starts, not read into a field.
TEST(CsvFile, MalformedRecordsAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        csv::Fault fault;
        int line;
    };
    const Case cases[] = {
        {"a;b\n1;\"open\n2;x\n3;y\n", csv::Fault::UnclosedQuote, 2},
        {"a;b\n1;2\n\"x\"y;3\n", csv::Fault::TextAfterQuote, 3},
        {"a;b\n1;\"starts here\n2;\"x\"\n", csv::Fault::TextAfterQuote, 2}, // a stray quote ends far below
        {"a;b\n1;\"x\"  ;2\n", csv::Fault::None, 0}, // blanks after a closing quote are allowed
        {"a;b\n1;\"two\nlines\"\n", csv::Fault::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const csv::Parsed parsed = csv::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.fault, c.fault);
        EXPECT_EQ(parsed.faultLine, c.line);
    }
    const csv::Parsed nul = csv::parse(QStringLiteral("a;b\n1;2\n3;f") + QChar(0) + QStringLiteral("ur\n"));
    EXPECT_EQ(nul.fault, csv::Fault::NulCharacter);
    EXPECT_EQ(nul.faultLine, 3);
    EXPECT_TRUE(nul.rows.empty());
}

// A text a spreadsheet would run as a formula goes out behind an apostrophe and comes back as it was.
TEST(CsvFile, FormulaLikeTextCellsRoundTrip) {
    struct Case {
        QString text, cell;
    };
    // Text starting with an equals, at, plus or minus sign, a tab or a carriage return gets a
    // leading apostrophe. So does text whose own apostrophe comes before such a sign, because
    // fromTextCell strips one apostrophe only when a formula start follows it. An apostrophe
    // followed by other text, a sign later in the text and an empty text are left as they are.
    const Case cases[] = {
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"+36 1 234", "'+36 1 234"},
        {"-2+3", "'-2+3"},
        {"\tx", "'\tx"},
        {"\rx", "'\rx"},
        {"'=x", "''=x"}, // an apostrophe of the user's own before a formula sign
        {"'idézet'", "'idézet'"},
        {"Győr", "Győr"},
        {"a=b", "a=b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(csv::textCell(c.text), c.cell);
        EXPECT_EQ(csv::fromTextCell(c.cell), c.text);
    }
}

// The flag says whether line feeds and tabs are allowed. With true, text holding only those
// passes; with false, a line feed is already a hit. Escape and the C1 character 0x85 count as
// control characters, accented letters do not.
TEST(CsvFile, ControlCharactersAreFoundAndShownEscaped) {
    const QString esc = QStringLiteral("a") + QChar(0x1B) + QStringLiteral("[31mb");
    EXPECT_TRUE(csv::hasControlCharacter(esc, true));
    EXPECT_TRUE(csv::hasControlCharacter(QStringLiteral("two\nlines"), false));
    EXPECT_FALSE(csv::hasControlCharacter(QStringLiteral("two\nlines\tand a tab"), true));
    EXPECT_TRUE(csv::hasControlCharacter(QStringLiteral("c1") + QChar(0x85), true));
    EXPECT_FALSE(csv::hasControlCharacter(QStringLiteral("Árvíztűrő tükörfúrógép"), false));
    // visible writes a line feed as a backslash and n, and other control characters as backslash,
    // x and two upper-case hex digits, leaving the rest of the text as it is.
    EXPECT_EQ(csv::visible(esc), QStringLiteral("a\\x1B[31mb"));
    EXPECT_EQ(csv::visible(QStringLiteral("x\ny") + QChar(0)), QStringLiteral("x\\ny\\x00"));
}
