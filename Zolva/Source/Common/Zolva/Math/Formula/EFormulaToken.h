#pragma once

namespace Zolva {
namespace Math {

// The token types of the formula language, which are also the types of the syntax tree's nodes. The numbers are
// those of the generated lexer and parser (fixed by the grammar's token vocabulary) and never change: formula
// builders dispatch on them. 0 to 3 are reserved by the parser runtime.
enum EFormulaToken
{
    FormulaTokenParam = 4,            // imaginary: an identifier used as a value, text "PARAM"
    FormulaTokenNegate = 5,           // imaginary: prefix minus, text "NEGATE"
    FormulaTokenString = 6,           // 'quoted text', escapes kept as written
    FormulaTokenOr = 7,               // "||" or "or"
    FormulaTokenAnd = 8,              // "&&" or "and"
    FormulaTokenEquals = 9,           // "==" or "="
    FormulaTokenNotEquals = 10,       // "!=" or "<>"
    FormulaTokenLowerThan = 11,       // "<"
    FormulaTokenLowerThanEqual = 12,  // "<="
    FormulaTokenGreaterThan = 13,     // ">"
    FormulaTokenGreaterThanEqual = 14, // ">="
    FormulaTokenPlus = 15,            // "+"
    FormulaTokenMinus = 16,           // "-"
    FormulaTokenMult = 17,            // "*"
    FormulaTokenDiv = 18,             // "/"
    FormulaTokenMod = 19,             // "%"
    FormulaTokenPow = 20,             // "^"
    FormulaTokenNot = 21,             // "!" or "not"
    FormulaTokenInteger = 22,         // decimal digits
    FormulaTokenFloat = 23,           // decimal digits with a point
    FormulaTokenDateTime = 24,        // text between two "#", both kept
    FormulaTokenBoolean = 25,         // "true" or "false"
    FormulaTokenIdent = 26,           // identifier; as a node: a call, with its arguments as children
    FormulaTokenEscapeSequence = 27,  // part of a string only
    FormulaTokenUnicodeEscape = 28,   // part of a string only
    FormulaTokenHexDigit = 29,        // part of a string only
    FormulaTokenWhiteSpace = 30,      // one white-space character, never seen by the parser
    FormulaTokenOpenParenthesis = 31, // "("
    FormulaTokenCloseParenthesis = 32, // ")"
    FormulaTokenComma = 33            // ","
};

} // namespace Math
} // namespace Zolva
