// Rows of strings: the folder scanner's output and the preview table of a test run.
#pragma once

#include <QList>
#include <QStringList>

using TStringMatrix = QList<QStringList>;
