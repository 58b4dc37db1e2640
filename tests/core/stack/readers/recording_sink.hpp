#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/rule_book.hpp"
#include "core/stack/readers/reader_context.hpp"
#include "core/stack/signals/detection_sink.hpp"
#include "core/stack/signals/detection_state.hpp"

namespace quillmere::test_support {

// Everything a reader reported, in order.
class RecordingSink : public DetectionSink {
public:
    struct Note {
        std::optional<ServiceRef> service;
        SignalKind kind;
        std::string detail;
        std::string file;
        std::optional<int> line;
        friend bool operator==(const Note&, const Note&) = default;
    };
    struct Scan {
        std::string text;
        std::string whole;
        std::string file;
        friend bool operator==(const Scan&, const Scan&) = default;
    };

    void note(const std::optional<ServiceRef>& service, SignalKind kind, const std::string& detail,
              const std::string& file, std::optional<int> line) override {
        notes.push_back({service, kind, detail, file, line});
    }
    void scanCommands(std::string_view text, std::string_view whole, const std::string& file) override {
        scans.push_back({std::string(text), std::string(whole), file});
    }

    std::vector<Note> notes;
    std::vector<Scan> scans;
};

// A catalogue with one vendor, "paykit", known by its npm scope and package, its Swift address and its
// PyPI name.
inline Catalogue paykitCatalogue() {
    Vendor vendor;
    vendor.id = "paykit";
    vendor.name = "PayKit";
    vendor.category = "payments";
    vendor.detect.packages = std::vector<std::string>{"paykit", "@paykit/"};
    vendor.detect.swift = std::vector<std::string>{"github.com/paykit/"};
    vendor.detect.pypi = std::vector<std::string>{"paykit"};
    Catalogue catalogue;
    catalogue.vendors = {vendor};
    return catalogue;
}

// A rule book, an empty detection state and a recording sink, ready to hand to a reader.
struct ReaderBench {
    RuleBook rules{paykitCatalogue()};
    DetectionState state;
    RecordingSink sink;

    ReaderContext context() { return ReaderContext{rules, state, sink}; }
};

}  // namespace quillmere::test_support
