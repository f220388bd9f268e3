#pragma once

// Horizontal alignment of text in labels and text fields.
enum class NSTextAlignment { Left, Center, Right };
