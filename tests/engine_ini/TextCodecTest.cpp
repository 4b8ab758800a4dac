/*
 * Checks ini::TextCodec's detection of byte order marks and its choice of decoding: a UTF-16 mark
 * selects that encoding, a UTF-8 mark is stripped, and the rest is read as UTF-8 when it is valid
 * UTF-8 throughout and as Windows-1250 otherwise. A parameterised suite runs decodeSystemText over
 * named byte strings, and a plain test checks hasUtf8Bom and byteOrderMark.
 */
#include "engine/ini/TextCodec.h"

#include <gtest/gtest.h>

using ini::TextCodec;

namespace {

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString expected;
};

class DecodeSystemText : public ::testing::TestWithParam<DecodeCase> {};

// A UTF-8 mark does not force UTF-8: invalid bytes after it, as in utf8BomThenCp1250, are read as
// Windows-1250. A sequence cut off at the end, or one stray byte after valid UTF-8, sends the
// whole buffer to Windows-1250, so even its valid UTF-8 pairs come out as two letters each.
TEST_P(DecodeSystemText, DecodesByTheByteOrderMarkOrAsUtf8OrWindows1250) {
    EXPECT_EQ(TextCodec::decodeSystemText(GetParam().bytes), GetParam().expected);
}

// Each test is named after its case's name, so the names must stay valid test identifiers; the
// last case shows that empty input decodes to an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeSystemText,
    ::testing::Values(DecodeCase{"ascii", "adat=C:\\zetu", QStringLiteral("adat=C:\\zetu")},
                      DecodeCase{"utf8", "\xC5\x91\xC5\xB1\xC5\x90\xC5\xB0 \xC3\xA1",
                                 QStringLiteral("őűŐŰ á")},
                      DecodeCase{"utf8Bom", "\xEF\xBB\xBF[SZINEK]", QStringLiteral("[SZINEK]")},
                      DecodeCase{"utf8BomThenCp1250", "\xEF\xBB\xBF\xF5r", QStringLiteral("őr")},
                      DecodeCase{"utf16LittleEndianBom", QByteArray("\xFF\xFE[\0\x51\x01]\0\r\0\n\0", 12),
                                 QStringLiteral("[ő]\r\n")},
                      DecodeCase{"utf16BigEndianBom", QByteArray("\xFE\xFF\0[\x01\x51\0]\0\r\0\n", 12),
                                 QStringLiteral("[ő]\r\n")},
                      DecodeCase{"utf16BomOnly", "\xFF\xFE", QString()},
                      DecodeCase{"cp1250", "\xF5\xFB\xD5\xDB \xE1\x8A\x9A", QStringLiteral("őűŐŰ áŠš")},
                      // A UTF-8 sequence cut off at the end is not UTF-8.
                      DecodeCase{"cutUtf8", "ab\xC5", QStringLiteral("abĹ")},
                      DecodeCase{"mixed", "sz\xC3\xBCrke \xF5", QStringLiteral("szĂĽrke ő")},
                      DecodeCase{"empty", "", QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextCodec, RecognisesTheByteOrderMark) {
    // hasUtf8Bom needs all three mark bytes: two of them, or an empty array, are not a mark.
    EXPECT_TRUE(TextCodec::hasUtf8Bom("\xEF\xBB\xBFx"));
    EXPECT_FALSE(TextCodec::hasUtf8Bom("\xEF\xBBx"));
    EXPECT_FALSE(TextCodec::hasUtf8Bom(""));
    using Bom = TextCodec::ByteOrderMark;
    const struct {
        QByteArray bytes;
        Bom expected;
    } cases[] = {
        {"\xEF\xBB\xBF[A]", Bom::Utf8},
        {"\xFF\xFE[\0", Bom::Utf16LittleEndian},
        {"\xFE\xFF\0[", Bom::Utf16BigEndian},
        {"\xFF[A]", Bom::None},
        {"[A]", Bom::None},
        {"", Bom::None},
    };
    // A lone 0xFF byte is no mark, and an empty array gives None rather than failing.
    for (const auto& c : cases)
        EXPECT_EQ(TextCodec::byteOrderMark(c.bytes), c.expected) << c.bytes.toHex().constData();
}

} // namespace
