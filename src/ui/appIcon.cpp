// The program's icon from the images built into the program, so the window has it also before the icon
// theme knows it (a build run from its tree, a fresh install).
#include "ui/appIcon.h"

QIcon TobrixIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/tobrix-%1.png").arg(size), QSize(size, size));
    return icon;
}
