// The program's icon, drawn so that it needs no image file.
#pragma once

#include <QIcon>

QIcon TobrixIcon();
