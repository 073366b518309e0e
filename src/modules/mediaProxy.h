// The program's own entries to the media libraries (mediaProxy.cpp): the readers of outside files go to
// reader processes, the rest to the media module loaded in this process.
#pragma once

#include <QString>
#include <chrono>

namespace Testing {
// The reader program the entries start, and the time limit of one question, instead of tobrix-reader and
// ReaderTimeLimit; takes effect only before the first file is read.
void UseReaderProgram(const QString& program, std::chrono::milliseconds timeLimit);
} // namespace Testing
