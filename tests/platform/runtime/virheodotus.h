/*
 * Lets a test check the error number of a failing statement in one line.
 */
#pragma once
// Expects a statement to raise vb::Error with the given number.

#include "platform/runtime/error.h"

#include <gtest/gtest.h>

// A statement that raises nothing leaves 0, so it fails against any other expected number.
// Exceptions of other types pass through to the test. The do-while makes the macro a single
// statement, usable under an if without braces.
#define EXPECT_VB_ERROR(statement, expectedNumber)                                        \
    do {                                                                                  \
        int vbErrorNumber_ = 0;                                                           \
        try {                                                                             \
            (void)(statement);                                                            \
        } catch (const vb::Error& e) {                                                    \
            vbErrorNumber_ = e.number();                                                  \
        }                                                                                 \
        EXPECT_EQ(vbErrorNumber_, expectedNumber) << "for " #statement;                   \
    } while (false)
