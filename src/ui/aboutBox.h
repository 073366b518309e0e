// The About box: the program's icon, name, version and a short notice.
#pragma once

class QWidget;

void ShowAboutBox(QWidget* parent);
