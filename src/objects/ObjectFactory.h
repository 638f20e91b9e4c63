#pragma once

#include <functional>
#include <memory>

class CDrawObject;
class CFile;

// Makes a default-constructed drawing object from the type code that drawing files, library
// files and group records store ahead of each object record. Each kind registers its code once
// (RegisterObjectKinds in ObjectKinds.cpp); readers then create objects only through here.
class CObjectFactory
{
public:
    using Constructor = std::function<std::unique_ptr<CDrawObject>()>;

    enum class Code {
        Invalid,     // not a code a writer ever stores: the file is corrupt
        Placeholder, // 28 and 29: a record of the code alone that makes no object
        Object,      // the code of a drawing object kind
    };

    static Code Classify(int code);

    // Makes `code` create objects with `make`, replacing an earlier registration. False, changing
    // nothing, for a code that is not an object kind's code or an empty constructor.
    static bool Register(int code, Constructor make);
    static void Unregister(int code);
    static bool IsRegistered(int code);
    // The constructor registered for `code`, empty when there is none.
    static Constructor ConstructorOf(int code);

    // A new object of the kind, or null when the code is invalid, a placeholder, or a kind that
    // this build does not know how to make (a reader treats that like an invalid code).
    static std::unique_ptr<CDrawObject> Create(int code);

    // One object record as drawing files and group records frame it: the type code, the length of
    // what follows it (the length field included), then the payload the object's Save writes.
    static bool WriteRecord(CFile &file, const CDrawObject &object);
    // Reads one framed record into `object`. A placeholder record leaves `object` null and is
    // accepted only when `placeholderAllowed`; false for anything corrupt, including a length that
    // disagrees with what the payload reader consumed.
    static bool ReadRecord(CFile &file, std::unique_ptr<CDrawObject> &object, bool placeholderAllowed);
};
