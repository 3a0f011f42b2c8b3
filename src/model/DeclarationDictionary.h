#pragma once

#include "scanningparser/ScanResults.h"

// The fields of one member declaration as a declaration grammar hands them
// over: the grammar's scanning results with its own additions. Keys compare
// without regard to case. A single field is a text, exactly as it stood in
// the declaration (not trimmed). A repeated group, such as a constant's
// "ConstantInstances", is a pass list: one dictionary of texts per
// repetition, in block order. A field that did not occur may have no key.
using DeclarationDictionary = kova_ScanningParser::ScanResults;
using DeclarationValue = kova_ScanningParser::ScanValue;
using DeclarationSequence = kova_ScanningParser::PassList;
using DeclarationRepetition = kova_ScanningParser::PassDictionary;
