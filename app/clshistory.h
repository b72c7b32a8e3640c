// The recent-projects list: at most five paths, newest first, kept in the
// settings store (section "Main", keys MRU0..MRU4) and shown in frForm's
// project menu through its items mnuSepHistory and mnuRecentFile0..4.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QAction;
class QWidget;

namespace vesk {

class ClsHistory {
public:
    static constexpr int kMassimo = 5;

    QString ApplicationName = QStringLiteral("VESK");
    QWidget *frForm = nullptr;

    // Reads the list and shows it in the menu; a missing or empty list leaves
    // the menu untouched.
    void LoadList();
    // Puts strFile first, drops an entry equal to it ignoring case, keeps five.
    void AddToMRU(const QString &strFile);

    // The loaded paths in order (empty when there is no list).
    QStringList elenco() const;

    // The recent item i of a window's menu (null when absent).
    static QAction *voce(QWidget *form, int i);

private:
    void SaveList();

    QList<QPair<QString, QString>> m_caricata; // (key, value) rows as the store returns them
    bool m_vuota = true;                       // the "one empty cell" of no list
    QStringList m_nuova;
};

} // namespace vesk
