#pragma once

#include <QString>

class QPrinter;

// How printing the object report went; each failure has its own message for the user.
enum class ReportPrintResult {
    Printed,
    NotStarted, // the print job would not start
    PageFailed, // a page would not start; the job was aborted
};

// Prints `text` as a print job named "Vellumet - Object Report": the system's proportional font,
// tabs expanded, from 50 device pixels in from the top left of the printable area to its right and
// bottom edges, continuing on further pages when it is longer than one.
ReportPrintResult PrintReport(QPrinter &printer, const QString &text);

// The message for a failed result; empty for Printed.
QString ReportPrintMessage(ReportPrintResult result);
