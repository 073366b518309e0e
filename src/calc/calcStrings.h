// The expression language's own texts: error messages, keywords, markers and the built-in function names.
#pragma once

#include "base/translatable.h"

#include <QString>

namespace CalcStrings {
inline const QString ErrTypeMismatchInFunction =
    QStringLiteral("CalcErr-00001: Type mismatch in '%1' function.");
inline const QString ErrTypeMismatch = QStringLiteral("CalcErr-00002: Type mismatch in expression.");
inline const QString ErrTooFewOperandsFor =
    QStringLiteral("CalcErr-00003: Too few operands for '%1' operator.");
inline const QString ErrTooFewOperands = QStringLiteral("CalcErr-00004: Too few operands.");
inline const QString ErrTooFewParameters =
    QStringLiteral("CalcErr-00005: Too few parameters in '%1' function.");
inline const QString ErrAdjacentOperators =
    QStringLiteral("CalcErr-00006: Two adjacent operators found: '%1' and '%2'.");
inline const QString ErrSyntax = QStringLiteral("CalcErr-00007: Syntax error in '%1' expression.");
inline const QString CalculationError = QStringLiteral("Calculation error");
inline const QString CalculationErrorWith = QStringLiteral("Calculation error: %1");

inline const QString MsgInvalidFloat = QStringLiteral("'%1' is not a valid floating point value");
// Translatable: the file grid's sort and the actions show it too.
inline constexpr TTranslatable MsgInvalidInteger{
    "Calc", QT_TRANSLATE_NOOP("Calc", "'%1' is not a valid integer value")};
inline const QString MsgInvalidDateTime = QStringLiteral("'%1' is not a valid date and time");
inline const QString MsgZeroDivide = QStringLiteral("Floating point division by zero");
inline const QString MsgInvalidOp = QStringLiteral("Invalid floating point operation");
inline const QString MsgOverflow = QStringLiteral("Floating point overflow");
inline const QString MsgDivByZero = QStringLiteral("Division by zero");
inline const QString MsgOutOfMemory = QStringLiteral("Out of memory");
// Only a host's function list without its closing comma can make a name that no function answers.
inline const QString MsgUnknownFunction = QStringLiteral("Unknown function '%1'");
// extract_file_text on a file larger than it reads (MostFileTextBytes).
inline const QString MsgFileTextTooLarge =
    QStringLiteral("Cannot read file \"%1\". extract_file_text reads files of up to 1 MiB");

inline const QString MsgInvalidString = QStringLiteral("Invalid string constant");
inline const QString MsgRegexError = QStringLiteral("Invalid regular expression '%1': %2");
inline const QString MsgRegexNoGroup = QStringLiteral("The regular expression '%1' has no group '%2'");
inline const QString MsgHashAlgorithm =
    QStringLiteral("'%1' is not a hash algorithm that file_hash knows: md5, sha1 or sha256");
inline const QString MsgSafeNameTarget =
    QStringLiteral("'%1' is not a target that safe_name knows: windows or posix");
inline const QString MsgNormalForm =
    QStringLiteral("'%1' is not a normal form that normalize knows: NFC, NFD, NFKC or NFKD");
inline const QString MsgCsvNoKey = QStringLiteral("The key '%1' is in no row of \"%2\"");
inline const QString MsgCsvNoColumn = QStringLiteral("The row of '%1' in \"%2\" has no column %3");
inline const QString MsgCsvTooLarge = QStringLiteral("csv_lookup reads tables of up to 64 MiB");
inline const QString MsgLineTooLong = QStringLiteral("Line too long");
inline const QString MsgOnLine = QStringLiteral("%1 on line %2");

inline const QString True = QStringLiteral("True");
inline const QString False = QStringLiteral("False");

inline const QString Operators = QStringLiteral("^,*,/,mod,div,+,-,not,and,or,xor,>,<,=,<>,>=,<=,");
inline const QString ArithmeticOperators = QStringLiteral("^,*,/,mod,div,+,-,");

// Built-in names in the order users see them: the four without parameters follow the others, and the
// photo metadata functions, added later, come last so that every earlier name keeps its place.
inline const QString BuiltInFunctionNames = QStringLiteral(
    "max,min,power,int,abs,frac,sqrt,round,exp,ln,cos,sin,tan,atan,format_date_time,format_float,"
    "compare_date_time,add_date_time,date_time_diff,pos,substr_count,concat,unquote,file_created,"
    "file_last_modified,file_last_accessed,file_size,file_exists,dir_exists,file_version,extract_file_name,"
    "extract_file_ext,extract_file_dir,extract_file_path,extract_file_text,length,trim,trim_left,trim_right,"
    "remove_digits,digits_only,substr,string_replace,lpad,rpad,to_string,to_number,upper,lower,capitalize,"
    "pretty,number_to_words,ordinal_number,quantitative_numeral,iif,"
    "date,time,date_time,emptystr,"
    "exif_date_time,exif_value,"
    "regex_match,regex_replace,regex_extract,file_hash,csv_lookup,"
    "date_taken,media_value,doc_value,safe_name,normalize,");

// Embedded expressions of report hosts, and the markers that hold a deferred call during one pass.
inline const QString ReportOpen = QStringLiteral("<<<");
inline const QString ReportClose = QStringLiteral(">>>");
inline const QString DeferOpen = QStringLiteral("$%#");
inline const QString DeferClose = QStringLiteral("#%$");

// The wrapper name of embedded expressions in custom rules.
inline const QString RuleWrapperName = QStringLiteral("kxe_expr");
} // namespace CalcStrings
