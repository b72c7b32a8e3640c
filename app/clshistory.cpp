// The recent-projects list kept in the settings store, newest first.
#include "clshistory.h"

#include <QAction>
#include <QSettings>
#include <QWidget>

namespace vesk {

namespace {

const QString kSezione = QStringLiteral("Main");

} // namespace

QAction *ClsHistory::voce(QWidget *form, int i)
{
    return form ? form->findChild<QAction *>(QStringLiteral("mnuRecentFile%1").arg(i)) : nullptr;
}

QStringList ClsHistory::elenco() const
{
    QStringList l;
    if (!m_vuota)
        for (const auto &r : m_caricata)
            l << r.second;
    return l;
}

void ClsHistory::LoadList()
{
    QSettings s(QStringLiteral("VESK"), ApplicationName);
    const QString primo = s.value(kSezione + QStringLiteral("/MRU0")).toString();
    m_caricata.clear();
    if (primo.isEmpty()) {
        m_vuota = true;
        return;
    }
    m_vuota = false;
    s.beginGroup(kSezione);
    const QStringList chiavi = s.childKeys();
    for (const QString &k : chiavi)
        m_caricata.append({k, s.value(k).toString()});
    s.endGroup();

    if (!frForm)
        return;
    if (QAction *sep = frForm->findChild<QAction *>(QStringLiteral("mnuSepHistory")))
        sep->setVisible(true);
    // The menu has five items; a longer section written by hand shows its first five.
    for (int i = 0; i < m_caricata.size() && i < kMassimo; ++i) {
        if (QAction *a = voce(frForm, i)) {
            const QString percorso = m_caricata.at(i).second;
            QString testo = percorso;
            testo.replace(QLatin1Char('&'), QLatin1String("&&")); // a path is no mnemonic
            a->setText(testo);
            a->setData(percorso);
            a->setVisible(true);
        }
    }
}

void ClsHistory::AddToMRU(const QString &strFile)
{
    m_nuova = QStringList{strFile};
    if (!m_vuota) {
        const QString chiave = strFile.toUpper();
        for (int i = 0; i < m_caricata.size() && i < kMassimo; ++i) {
            const QString &v = m_caricata.at(i).second;
            if (!v.isEmpty() && v.toUpper() != chiave)
                m_nuova << v;
        }
    }
    SaveList();
    LoadList();
}

void ClsHistory::SaveList()
{
    // Failures of the store are not reported: the list stays as far as it was written.
    QSettings s(QStringLiteral("VESK"), ApplicationName);
    s.remove(kSezione);
    for (int i = 0; i < m_nuova.size() && i < kMassimo; ++i)
        s.setValue(kSezione + QStringLiteral("/MRU%1").arg(i), m_nuova.at(i));
    s.sync();
}

} // namespace vesk
