#pragma once
#include "engine/report/Report.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A small template: a header, a row band of five cells (text, number, float, date, a literal with a
// value inside) and a footer; rows 10 mm high on an A5 page leave room for 17 rows a page.
inline const char* kRowsTemplate = R"(zrj 1
# rows of a small list
page size=A5 orientation=portrait margins=10,10,10,10
font family="DejaVu Sans" size=9
band name=header height=12
  cell width=80 value=cim size=14 bold=yes
  cell width=48 value=nyomtatva align=right
end
band name=sor height=10
  cell width=40 value=nev frame=LTRB
  cell width=20 value=darab align=right frame=LTRB
  cell width=25 value=ar align=right frame=LTRB
  cell width=25 value=datum frame=LTRB
  cell width=18 text="#{darab}/{nincs}" color=#ff0000
end
band name=Lablec height=8
  cell width=128 text="Vége" italic=yes align=center
end
band name=lablec height=8
  cell width=128 text="második lábléc"
end
)";

class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(WriteTemplate(kRowsTemplate));
        ASSERT_TRUE(r.LoadTemplate(TemplatePath())) << r.Error().Describe().toStdString();
    }
    QString TemplatePath() const { return dir.filePath(QStringLiteral("lista.zrj")); }
    bool WriteTemplate(const QByteArray& bytes) const {
        QFile f(TemplatePath());
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    // A header and n rows named "sor 1" ... with their number as the count.
    void AddRows(int n, const QString& name = QStringLiteral("sor %1")) {
        r.SetValue(QStringLiteral("cim"), QStringLiteral("Lista"));
        r.AddBands(QStringLiteral("header"));
        for (int i = 1; i <= n; ++i) {
            r.SetValue(QStringLiteral("nev"), name.arg(i));
            r.SetValue(QStringLiteral("darab"), i);
            r.SetValue(QStringLiteral("ar"), i * 1.5);
            r.AddBands(QStringLiteral("sor"));
        }
    }

    QTemporaryDir dir;
    report::Report r;
};
