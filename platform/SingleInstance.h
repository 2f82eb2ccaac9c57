#pragma once

#include <QPointer>

namespace platform {

// Holds the program's one object of class T. The object may end by itself (a
// window that deletes itself when it closes): the holder then holds nothing,
// and the next instance() builds a new one.
template <class T>
class SingleInstance {
public:
    // The held object. When there is none, `make()` builds one, which is held
    // before `opened(object)` runs, so that what opening reaches finds it.
    template <class Make, class Opened>
    static T* instance(Make make, Opened opened)
    {
        if (!object_) {
            object_ = make();
            opened(object_.data());
        }
        return object_.data();
    }
    template <class Make>
    static T* instance(Make make)
    {
        return instance(make, [](T*) {});
    }

    // The held object, or nullptr; builds nothing.
    static T* existing() { return object_.data(); }
    // Holds `object`, or nothing for nullptr, in place of what was held.
    static void hold(T* object) { object_ = object; }
    // Holds nothing any more if `object` is the one held: it is done (a
    // window that has closed), even before it has been deleted.
    static void forget(const T* object)
    {
        if (object_ == object)
            object_ = nullptr;
    }
    // Deletes the held object at once.
    static void destroy() { delete object_.data(); }

private:
    static inline QPointer<T> object_;
};

} // namespace platform
