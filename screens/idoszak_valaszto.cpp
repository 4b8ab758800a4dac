/*
 * Builds a reusable period row: captions in grid row 0, with company and vehicle buttons, a year
 * spin box and a month combo in row 1. The selector owns the month as ho_ (1 to 12) instead of
 * reading the combo's index, so the month survives the combo's items being replaced. It emits
 * Changed only for a usable year or a real month change. The owning screen lays out sor and may
 * append further columns through AddColumn.
 */
#include "screens/idoszak_valaszto.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcComboBox.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "datastore/evek.h"

#include <QDate>
#include <QGridLayout>

T_idoszak_valaszto::T_idoszak_valaszto(QWidget* parent, int companyTag, int vehicleTag, int yearTag,
                                       int monthTag)
    : QObject(parent) {
    sor = new QGridLayout;
    sor->setHorizontalSpacing(6);
    sor->setVerticalSpacing(1);
    // Every caption is a label parented to the screen's widget, keyed by the tag passed in for
    // that column.
    auto caption = [parent](const char* name, int tag) {
        auto* l = new TlfcLabel(parent);
        l->setObjectName(QLatin1String(name));
        l->SetTag(tag);
        return l;
    };
    c_nev = new TlfcButton(parent);
    c_nev->setObjectName(QStringLiteral("c_nev"));
    c_nev->setMinimumHeight(23);
    g_rendszam = new TlfcButton(parent);
    g_rendszam->setObjectName(QStringLiteral("g_rendszam"));
    g_rendszam->setFixedSize(110, 23);
    n_ev = new TlfcwwDBSpinEdit(parent);
    n_ev->setObjectName(QStringLiteral("n_ev"));
    n_ev->SetTag(yearTag);
    n_ev->SetMinValue(evek::ELSO_EV);
    n_ev->SetMaxValue(evek::UtolsoEv());
    n_ev->SetIncrement(1);
    n_ev->SetMaxLength(4);
    n_ev->SetPicture(QStringLiteral("####"));
    n_ev->setFixedSize(70, 23);
    n_ho = new TlfcComboBox(parent);
    n_ho->setObjectName(QStringLiteral("n_ho"));
    n_ho->setProperty("Tag", monthTag);
    n_ho->addItems({QString::fromUtf8("január"), QString::fromUtf8("február"), QString::fromUtf8("március"),
                    QString::fromUtf8("április"), QString::fromUtf8("május"), QString::fromUtf8("június"),
                    QString::fromUtf8("július"), QString::fromUtf8("augusztus"),
                    QString::fromUtf8("szeptember"), QString::fromUtf8("október"),
                    QString::fromUtf8("november"), QString::fromUtf8("december")});
    n_ho->setFixedSize(110, 23);
    AddColumn(caption("c_nev_", companyTag), c_nev);
    AddColumn(caption("g_rendszam_", vehicleTag), g_rendszam);
    AddColumn(caption("n_ev_", yearTag), n_ev);
    AddColumn(caption("n_ho_", monthTag), n_ho);
    // Only the company column stretches; the other inputs keep their fixed widths.
    sor->setColumnStretch(0, 1);

    // Today's month; the names the language puts in keep the chosen one.
    const QDate today = QDate::currentDate();
    n_ev->SetValue(today.year());
    ho_ = today.month();
    // Month 1 to 12 maps to index 0 to 11; March gives index 2.
    n_ho->setCurrentIndex(ho_ - 1);
    // Restores the stored month with the combo's signals blocked, so a language switch neither
    // fires Changed nor loses the month; if the list is shorter than the month (e.g. emptied
    // during a reset), nothing is selected.
    auto reselect = [this] {
        const QSignalBlocker quiet(n_ho);
        n_ho->setCurrentIndex(ho_ - 1 < n_ho->count() ? ho_ - 1 : -1);
    };
    connect(n_ho->model(), &QAbstractItemModel::modelReset, this, reselect);
    connect(n_ho->model(), &QAbstractItemModel::rowsInserted, this, reselect);
    connect(n_ho->model(), &QAbstractItemModel::rowsRemoved, this, reselect);
    // Partial years such as 20 on the way to 2024 fall below ELSO_EV and are ignored.
    connect(n_ev, &TlfcwwDBSpinEdit::ValueChanged, this, [this] {
        if (n_ev->Value() >= evek::ELSO_EV) emit Changed();
    });
    // activated fires only on a user choice; choosing the month already held is not a change.
    connect(n_ho, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index + 1 == ho_) return;
        ho_ = index + 1;
        emit Changed();
    });
}

int T_idoszak_valaszto::Ev() const {
    return int(n_ev->Value());
}

// columns_ counts the columns used, so each call places its pair one column to the right of the
// last.
void T_idoszak_valaszto::AddColumn(QWidget* caption, QWidget* input) {
    sor->addWidget(caption, 0, columns_);
    sor->addWidget(input, 1, columns_);
    ++columns_;
}

void T_idoszak_valaszto::SetEnabled(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(c_nev), static_cast<QWidget*>(g_rendszam),
                       static_cast<QWidget*>(n_ev), static_cast<QWidget*>(n_ho)})
        w->setEnabled(enabled);
}
