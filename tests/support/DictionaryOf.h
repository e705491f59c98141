/*
 * Builds a shared Dictionary from a brace list of key and value pairs, setting each pair in the
 * order written.
 */
#pragma once

#include "platform/Dictionary.h"
#include "platform/Variant.h"

#include <initializer_list>
#include <memory>
#include <utility>

inline DictionaryPtr dictionaryOf(std::initializer_list<std::pair<Variant, Variant>> entries) {
    auto dictionary = std::make_shared<Dictionary>();
    for (const auto& [key, value] : entries)
        dictionary->setValue(key, value);
    return dictionary;
}
