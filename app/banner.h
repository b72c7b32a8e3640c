// The program's banner: four letters, each followed by its small text, as
// the splash fades it in and the main window's header shows it.
#pragma once

#include <QString>

class QLabel;

namespace vesk {

// The small text beside the i-th banner letter.
QString testoKRT(int i);

// Lays the banner out from its design places (twips): each small label
// follows its letter and each letter its label, moved right only where our
// font is wider than the design's. Returns the right edge of the last label.
int disponiBanner(QLabel *const lettere[4], QLabel *const etichette[4], const int xLettere[4],
                  const int xEtichette[4]);

} // namespace vesk
