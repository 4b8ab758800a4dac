#pragma once
#include <QString>
#include <functional>

// Opens a file in the system's default application (an exported page in the browser, a workbook in the
// spreadsheet program). Tests install a handler that records the path instead.
void OpenInDefaultViewer(const QString& path);
void SetDefaultViewerHandler(std::function<void(const QString& path)> handler);
