// Completion scripts for bash, zsh and fish, made from the table of switches.
#pragma once

#include <QString>
#include <optional>

// The script for `shell` ("bash", "zsh" or "fish"); nothing for any other shell.
std::optional<QString> CompletionScript(const QString& shell);
