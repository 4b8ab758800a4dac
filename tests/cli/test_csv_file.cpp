#include "cli/CsvFile.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

TEST(CsvFile, ReadsQuotedFieldsLineEndsAndLineNumbers) {
    const std::vector<csv::Row> rows =
        csv::parse(QStringLiteral("a;b;c\r\n1;\"x;y\";\"say \"\"hi\"\"\"\r\n\r\n2;\"two\r\nlines\";\n3;;"));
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
    ASSERT_TRUE(w.bytes().startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(w.bytes().endsWith("\r\n"));
    const std::vector<csv::Row> rows = csv::parseBytes(w.bytes());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields, fields);
}

TEST(CsvFile, DecodesWindows1250WithoutAMark) {
    QStringEncoder cp1250("windows-1250");
    ASSERT_TRUE(cp1250.isValid());
    const QByteArray bytes = cp1250.encode(QStringLiteral("név;megye\r\nŐrség;Vas\r\n"));
    const std::vector<csv::Row> rows = csv::parseBytes(bytes);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].fields.value(0), QStringLiteral("Őrség"));
}

TEST(CsvFile, DatesAndNumbers) {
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
        EXPECT_EQ(d.has_value(), c.date.isValid());
        if (d) {
            EXPECT_EQ(*d, c.date);
        }
    }
    EXPECT_EQ(csv::formatDecimal(15.5, 2), QStringLiteral("15,5"));
    EXPECT_EQ(csv::formatDecimal(4325, 0), QStringLiteral("4325"));
    EXPECT_EQ(csv::formatDecimal(0.125, 2), QStringLiteral("0,13"));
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
