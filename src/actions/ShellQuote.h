#pragma once

#include <QString>
#include <QStringList>

// Quoting for the command texts the kinds show (ShellEquivalent, descriptions): what sh would need
// to run the same program with the same arguments. The texts are only shown and compared; programs
// are run with argument lists (CommandRunner), so the quoting protects nothing at run time.
namespace ShellQuote {
// The text as one sh word: left bare when it holds only characters sh never interprets
// (letters, digits and @%+=:,./-_), otherwise in single quotes with each ' written as '\''.
// The empty text gives ''.
QString word(const QString& text);
// The program and its arguments, each quoted by word(), joined by single blanks.
QString commandLine(const QString& program, const QStringList& arguments);
} // namespace ShellQuote
