/*
 * Writes small sets of settings to an ini file and checks that QSettings and vb::readSettingsFile
 * both give them back unchanged. Each table row supplies one awkward key and value, which pass
 * through settingsText and writeFileWhole into a temporary directory of that row's own.
 */
#include "runtime/SettingsFile.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct StoredValue {
    const char* label;
    const char* key;
    const char* value; // UTF-8
};

void PrintTo(const StoredValue& row, std::ostream* os)
{
    *os << row.label;
}

class SettingsText : public ::testing::TestWithParam<StoredValue> {};

// What the settings files hold is written by the system and read by QSettings: every key and
// value comes back as it was, beside a plain one in another section.
TEST_P(SettingsText, IsReadBackByQSettingsAsWritten)
{
    const StoredValue& c = GetParam();
    const vb::SettingsValues values{{QString::fromUtf8(c.key), QString::fromUtf8(c.value)},
                                    {QStringLiteral("Plain/Key"), QStringLiteral("plain")}};
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    // Zero means the write succeeded; after a failed one the reads below would only report missing
    // keys.
    ASSERT_EQ(vb::writeFileWhole(path, vb::settingsText(values)), 0);

    const QSettings read(path, QSettings::IniFormat);
    EXPECT_EQ(read.status(), QSettings::NoError);
    // A missing key also reads as an empty string, so for the Empty row it is this check that
    // shows the key was stored.
    EXPECT_EQ(read.allKeys().size(), 2) << read.allKeys().join(" | ").toStdString();
    for (auto entry = values.begin(); entry != values.end(); ++entry)
        EXPECT_EQ(read.value(entry.key()).toString(), entry.value()) << entry.key().toStdString();
    EXPECT_EQ(vb::readSettingsFile(path), values);
}

// In ControlsBeforeHexDigits the literal is split after \x01 because a hex escape takes in every
// hex digit that follows, and the c is one.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsText,
    ::testing::Values(
        StoredValue{"Guids", "CLSID/{A0000000-0000-0000-0000-000000000001}/InprocServer32", "/opt/q/liblumpack.so"},
        StoredValue{"TopLevel", "Alone", "value"},
        StoredValue{"SectionNamedGeneral", "General/Key", "value"},
        StoredValue{"KeyWithSpacesAndSigns", "A b=c;d/e%f\\g", "x"},
        StoredValue{"Separators", "S/Key", "a,b;c=d"},
        StoredValue{"Quotes", "S/Key", "say \"hi\" \\ back"},
        StoredValue{"EdgeSpaces", "S/Key", "  padded  "},
        StoredValue{"Empty", "S/Key", ""},
        StoredValue{"LeadingAt", "S/Key", "@Variant(x)"},
        StoredValue{"ControlsBeforeHexDigits", "S/Key", "a\tb\x01" "c\n7f\r"},
        StoredValue{"NonAscii", "S/Ключ é", "Café € 𝄞 /home/ü"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
