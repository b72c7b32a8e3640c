// The modal windows a test opens, answered without blocking it.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QTimer>
#include <functional>

class QWidget;

namespace vesk::test {

// While it lives, hands every modal window that opens to gestisci (which
// closes it), once, and counts them by class name.
class GuardiaModali {
public:
    explicit GuardiaModali(std::function<void(QWidget *)> gestisci);
    ~GuardiaModali();
    int viste(const char *classe) const { return m_viste.value(QByteArray(classe)); }
    int viste() const;

private:
    QTimer m_timer;
    QMap<QByteArray, int> m_viste;
};

} // namespace vesk::test
