/*
 * Checks that RtfReader::read turns RTF bytes into a QTextDocument. Text cases compare the
 * document's raw text, with paragraph ends turned into "\n", against the expected string. Format
 * cases run a check function on the character and block formats of the read document. Both tables
 * feed value-parameterised gtest suites, whose instance names are built from each case's name.
 * Separate tests cover reading over existing content, readFile on a missing path or a windows-1250
 * file, and very deep group nesting.
 */
#include "engine/richtext/RtfReader.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The text as read, paragraphs separated by "\n" (toPlainText would also turn no-break spaces and line
// separators into plain ones).
QString plainText(const QByteArray& rtf) {
    QTextDocument document;
    RtfReader::read(rtf, &document);
    // Only the paragraph separator becomes "\n", so the no-break space of "\~" and the line
    // separator of "\line" reach the expected strings unchanged.
    return document.toRawText().replace(QChar::ParagraphSeparator, QChar('\n'));
}

// The character format at a position of the document's plain text (the format of the character after it).
QTextCharFormat formatAt(QTextDocument& document, int position) {
    QTextCursor cursor(&document);
    // QTextCursor::charFormat gives the format of the character before the cursor, so the cursor
    // goes one past position; position 0 thus reads the first character.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

struct TextCase {
    const char* name;
    QByteArray rtf;
    QString text;
};
// gtest prints a failing parameter through PrintTo, here as the case name instead of the struct's
// raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

const TextCase textCases[] = {
    {"plain paragraphs", R"({\rtf1\ansi Els\u337?\par m\'e1sodik})", QStringLiteral("Első\nmásodik")},
    {"windows-1250 escapes", R"({\rtf1\ansi\ansicpg1250 \'f5\'fb\'d5\'db\'e9})", QStringLiteral("őűŐŰé")},
    {"other code page", R"({\rtf1\ansi\ansicpg1252 \'f5})", QStringLiteral("õ")},
    {"unknown code page falls back", R"({\rtf1\ansi\ansicpg99999 \'f5})", QStringLiteral("ő")},
    {"unicode skips its stand-in", R"({\rtf1 \u337\'f5x\uc2\u369??y})", QStringLiteral("őxűy")},
    {"negative unicode", R"({\rtf1 \u-3937?})", QString(QChar(0xF09F))},
    {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", QString::fromUtf8("\xF0\x9F\x98\x80")},
    {"font and colour tables skipped",
     R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1 Courier New;}}{\colortbl;\red255\green0\blue0;}\f0 Szia})",
     QStringLiteral("Szia")},
    {"ignorable destination skipped", R"({\rtf1{\*\generator Riched20;}{\*\unknown {nested} x}Ok})",
     QStringLiteral("Ok")},
    {"unknown control words skipped", R"({\rtf1\viewkind4\uc1\pard\lang1038\f0\fs20 a\foo12 b\bar c})",
     QStringLiteral("abc")},
    {"escaped symbols", R"({\rtf1 \{x\} \\ a\~b\-c})", QStringLiteral("{x} \\ a\u00A0bc")},
    {"tab and line", R"({\rtf1 a\tab b\line c})", QStringLiteral("a\tb\u2028c")},
    {"raw line ends are not text", "{\\rtf1 a\r\nb\n\\\nc}", QStringLiteral("ab\nc")},
    {"picture and binary data skipped", "{\\rtf1 a{\\pict\\pngblip 89504e47}{\\*\\x \\bin4 }{}\\}b}",
     QStringLiteral("ab")},
    {"field result shown, instruction skipped",
     R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", QStringLiteral("link")},
    // Damaged input: what can be read is shown.
    {"missing closing braces", R"({\rtf1 {\b bold {\i more)", QStringLiteral("bold more")},
    {"stray closing braces", R"(}}{\rtf1 a}}}b})", QStringLiteral("ab")},
    {"truncated control word", R"({\rtf1 text\pa)", QStringLiteral("text")},
    {"truncated hex escape", R"({\rtf1 x\'f)", QStringLiteral("x")},
    {"bad hex escape", R"({\rtf1 x\'zz y})", QStringLiteral("xzz y")},
    {"truncated unicode", R"({\rtf1 x\u)", QStringLiteral("x")},
    {"huge parameter", R"({\rtf1 \fs999999999999999999999 x\u99999999999999?y})", QStringLiteral("xy")},
    {"backslash at the end", "{\\rtf1 x\\", QStringLiteral("x")},
    {"binary length past the end", R"({\rtf1 x\bin99999 abc)", QStringLiteral("x")},
    {"not rtf at all", "plain words", QStringLiteral("plain words")},
    {"empty input", "", QString()},
};

class RtfText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfText, ReadsThePlainText) {
    EXPECT_EQ(plainText(GetParam().rtf), GetParam().text);
}

// Test names may hold only letters, digits and underscores, so "windows-1250 escapes" becomes
// "windows_1250_escapes".
INSTANTIATE_TEST_SUITE_P(Cases, RtfText, ::testing::ValuesIn(textCases), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    for (QChar& c : name)
        if (!c.isLetterOrNumber()) c = '_';
    return name.toStdString();
});

struct FormatCase {
    const char* name;
    QByteArray rtf;
    std::function<void(QTextDocument&)> check;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

// \fs counts half points, so 28 gives 14 pt and 40 gives 20 pt. \sb, \sa and \li count twips, 1440
// to the inch; at 96 pixels an inch that is 15 twips a pixel, so 150 gives 10, 300 gives 20 and
// 1440 gives 96.
const FormatCase formatCases[] = {
    {"bold on and off", R"({\rtf1 a\b b\b0 c})",
     [](QTextDocument& d) {
         EXPECT_EQ(formatAt(d, 0).fontWeight(), QFont::Normal);
         EXPECT_EQ(formatAt(d, 1).fontWeight(), QFont::Bold);
         EXPECT_EQ(formatAt(d, 2).fontWeight(), QFont::Normal);
     }},
    {"group restores the format", R"({\rtf1 {\i\ul x}y})",
     [](QTextDocument& d) {
         EXPECT_TRUE(formatAt(d, 0).fontItalic());
         EXPECT_TRUE(formatAt(d, 0).fontUnderline());
         EXPECT_FALSE(formatAt(d, 1).fontItalic());
         EXPECT_FALSE(formatAt(d, 1).fontUnderline());
     }},
    {"ulnone and plain", R"({\rtf1 \ul\b a\ulnone b\plain c})",
     [](QTextDocument& d) {
         EXPECT_TRUE(formatAt(d, 0).fontUnderline());
         EXPECT_FALSE(formatAt(d, 1).fontUnderline());
         EXPECT_EQ(formatAt(d, 1).fontWeight(), QFont::Bold);
         EXPECT_EQ(formatAt(d, 2).fontWeight(), QFont::Normal);
     }},
    {"font size in half points", R"({\rtf1 \fs28 a{\fs40 b}})",
     [](QTextDocument& d) {
         EXPECT_DOUBLE_EQ(formatAt(d, 0).fontPointSize(), 14.0);
         EXPECT_DOUBLE_EQ(formatAt(d, 1).fontPointSize(), 20.0);
     }},
    {"colour from the table",
     R"({\rtf1{\colortbl ;\red0\green0\blue128;\red200\green0\blue0;}\cf2 a\cf1 b\cf0 c\cf9 d})",
     [](QTextDocument& d) {
         // The table starts with an empty entry, so \cf1 is the first listed colour and \cf2 the
         // second. \cf0 picks the empty entry and \cf9 lies past the table; both leave no
         // foreground set.
         EXPECT_EQ(formatAt(d, 0).foreground().color(), QColor(200, 0, 0));
         EXPECT_EQ(formatAt(d, 1).foreground().color(), QColor(0, 0, 128));
         EXPECT_FALSE(formatAt(d, 2).hasProperty(QTextFormat::ForegroundBrush));
         EXPECT_FALSE(formatAt(d, 3).hasProperty(QTextFormat::ForegroundBrush));
     }},
    {"alignment per paragraph", R"({\rtf1\pard\qc Title\par\pard\ql left\par\qr right\par\qj last})",
     [](QTextDocument& d) {
         // Three \par make four blocks; the third gets \qr without a \pard and still differs from
         // the second.
         ASSERT_EQ(d.blockCount(), 4);
         EXPECT_EQ(d.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
         EXPECT_EQ(d.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignLeft);
         EXPECT_EQ(d.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignRight);
         EXPECT_EQ(d.findBlockByNumber(3).blockFormat().alignment(), Qt::AlignJustify);
     }},
    {"spacing and indent in twips", R"({\rtf1\pard\sb150\sa300\li1440 a\par\pard b})",
     [](QTextDocument& d) {
         ASSERT_EQ(d.blockCount(), 2);
         const QTextBlockFormat first = d.findBlockByNumber(0).blockFormat();
         EXPECT_DOUBLE_EQ(first.topMargin(), 10.0);
         EXPECT_DOUBLE_EQ(first.bottomMargin(), 20.0);
         EXPECT_DOUBLE_EQ(first.leftMargin(), 96.0);
         EXPECT_DOUBLE_EQ(d.findBlockByNumber(1).blockFormat().leftMargin(), 0.0);
     }},
};

class RtfFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(RtfFormat, AppliesTheFormat) {
    QTextDocument document;
    RtfReader::read(GetParam().rtf, &document);
    GetParam().check(document);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfFormat, ::testing::ValuesIn(formatCases), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    for (QChar& c : name)
        if (!c.isLetterOrNumber()) c = '_';
    return name.toStdString();
});

TEST(RtfReader, ReadingReplacesTheContent) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("old"));
    // The old text must be gone, neither before nor after the new.
    RtfReader::read(R"({\rtf1 new})", &document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("new"));
}

TEST(RtfReader, MissingFileLeavesTheDocumentEmpty) {
    QTemporaryDir dir;
    QTextDocument document;
    document.setPlainText(QStringLiteral("old"));
    // The folder exists but the file does not; readFile fails and still removes the earlier text.
    EXPECT_FALSE(RtfReader::readFile(dir.filePath(QStringLiteral("none.rtf")), &document));
    EXPECT_TRUE(document.isEmpty());
}

TEST(RtfReader, ReadsAFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written as raw bytes, so the reader must decode the windows-1250 escapes itself.
    file.write(R"({\rtf1\ansi\ansicpg1250 {\b \'c1rv\'edzt\'fbr\'f5} t\'fck\'f6rf\'far\'f3g\'e9p})");
    file.close();
    QTextDocument document;
    EXPECT_TRUE(RtfReader::readFile(path, &document));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Árvíztűrő tükörfúrógép"));
}

TEST(RtfReader, DeepNestingDoesNotExhaustAnything) {
    QByteArray rtf = "{\\rtf1 ";
    // 100000 groups open around "deep" and all close again before "end" in the outermost group;
    // both words must come out.
    rtf += QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + "end}";
    EXPECT_EQ(plainText(rtf), QStringLiteral("deepend"));
}

} // namespace
