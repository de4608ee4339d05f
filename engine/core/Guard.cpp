/*
 * Turns an exception caught around a callback into a warning, logged once for each pair of
 * component and place. reportFailure() finds out the exception's type, builds a place key and a
 * message from it, and counts the key in shared state. For a missing reference, RefFinder walks
 * the owner's registered fields to name the one at fault.
 */
#include "engine/core/Guard.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeDesc.h"

#include <map>
#include <string>

namespace engine {
namespace {

struct FailureState {
    std::size_t total = 0;
    std::map<std::pair<std::uint64_t, std::string>, std::size_t> seen; // (component, place) -> count
};
FailureState& failures() {
    static FailureState s;
    return s;
}

/// Finds the registered field (or list element, or record member) whose Ref lives at `address`.
class RefFinder : public FieldVisitor {
public:
    explicit RefFinder(const void* address) : address_(address) {}
    std::string found;

    // The walk cannot be stopped from here, so after a match the remaining fields return at once.
    // A member `hub` of a record `wheel` is named "wheel.hub".
    void visit(const char* name, void* value, const TypeDesc& type) override {
        if (!found.empty()) return;
        const std::string full = prefix_.empty() ? std::string(name) : prefix_ + "." + name;
        check(full, value, type);
    }

private:
    void check(const std::string& name, void* value, const TypeDesc& type) {
        switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::AssetRef:
            // Compares where the Ref lives, not what it points to, since several fields may be
            // empty at once.
            if (value == address_) found = name;
            break;
        case FieldKind::List: {
            const std::size_t n = type.listSize(value);
            for (std::size_t i = 0; i < n && found.empty(); ++i)
                check(name + "[" + std::to_string(i) + "]", type.listAt(value, i), *type.element);
            break;
        }
        case FieldKind::Record: {
            // `name` is already the full path, so it replaces the prefix while the members are
            // visited. Restoring it keeps later siblings from inheriting it.
            const std::string saved = prefix_;
            prefix_ = name;
            type.visitRecord(value, *this);
            prefix_ = saved;
            break;
        }
        default: break;
        }
    }
    const void* address_;
    std::string prefix_;
};

} // namespace

void reportFailure(const Component* owner, std::exception_ptr error, const char* where) noexcept {
    try {
        auto& s = failures();
        ++s.total;
        std::string place;
        std::string message;
        try {
            // An exception_ptr can only be examined by rethrowing it. The specific types are
            // caught before std::exception, which they derive from.
            std::rethrow_exception(error);
        } catch (const MissingReference& m) {
            std::string field;
            if (owner) {
                RefFinder finder(m.ref);
                const_cast<Component*>(owner)->visitFields(finder);
                field = finder.found;
            }
            // A named field leaves `where` out of the key, so one empty field used from several
            // hooks is logged once.
            place = field.empty() ? str("ref:", where) : "field:" + field;
            message = field.empty() ? str("missing reference in ", where)
                                    : str("field ", field, " is missing (in ", where, ")");
        } catch (const IndexOutOfRange& r) {
            place = str("index:", where);
            message = str(r.what(), " (in ", where, ")");
        } catch (const std::exception& e) {
            // The text is part of the key, so different errors in one hook are each logged. Index
            // errors leave their numbers out and share one entry.
            place = str("error:", where, ":", e.what());
            message = str("error in ", where, ": ", e.what());
        } catch (...) {
            place = str("error:", where);
            message = str("unknown error in ", where);
        }
        const std::uint64_t who = owner ? owner->creationOrder() : 0;
        std::size_t& count = s.seen[{who, place}];
        // The old count is tested, so the first failure logs and repeats only add to the count.
        if (count++ == 0) {
            const std::string subject = owner ? owner->describe() : std::string("(no component)");
            Log::warn(subject + ": " + message);
        }
    } catch (...) {
        // Reporting must never fail the frame.
    }
}

std::size_t failureCount() { return failures().total; }
// Forgetting the seen places also lets each of them log again.
void resetFailures() { failures() = FailureState{}; }

} // namespace engine
