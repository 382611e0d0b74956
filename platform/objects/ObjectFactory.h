#pragma once

// The host's side of the object layer: registering a library's classes, creating controls
// by ProgID, reading a library's version. Libraries once loaded stay loaded for the run.

#include <QString>
#include <QStringList>
#include <QWidget>

#include "objects/ObjectServer.h"

#include <span>

namespace objects {

// Loads the library and calls its DllRegisterServer (or DllUnregisterServer); kFail when
// the library does not load or lacks the entry point.
HResult registerLibrary(const QString& libraryPath);
HResult unregisterLibrary(const QString& libraryPath);

// Creates the registered class progId (without regard to letter case) as a child of
// parent: ProgID -> CLSID -> library in the registry store, the library loaded, its class
// factory asked. Error 429 when the class is not registered or cannot be created; an error
// the control's own start-up raises reaches the caller unchanged.
QWidget* createObject(const QString& progId, QWidget* parent);

// The version a library carries ("1.0.0.71"); empty when it does not load or tells none.
QString libraryFileVersion(const QString& libraryPath);

// The public enumerations and records the library lists, in its order; empty when it does
// not load or lists none. They stay valid for the run, as the library stays loaded.
std::span<const PublicType> libraryTypes(const QString& libraryPath);

// The absolute paths of the libraries this layer has loaded.
QStringList loadedLibraries();

} // namespace objects
