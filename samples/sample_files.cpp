/*
 * Serialises texts, records and pictures into whole part and material files, held in memory as
 * bytes. The block builders turn their input into a payload with an id; PartFile then adds the
 * signature, two corners and a header for each chunk, in the layout that ReadModel takes apart.
 * MaterialFile instead appends a table and a data area to a bitmap.
 */
#include "samples/sample_files.h"

#include "platform/system_text.h"
#include "samples/byte_writer.h"

namespace vtdb::samples {
namespace {

Bytes Utf16(std::wstring_view text) { return ByteWriter().Text(text).Zeros(2).bytes(); }

Bytes Japanese(std::wstring_view text) {
  return ByteWriter().Text(ToCodePage(text, kCodePageJapanese)).Zeros(1).bytes();
}

Bytes StringBlock(const PartTexts& t, Bytes (*encode)(std::wstring_view)) {
  ByteWriter block;
  block.Number(1).Zeros(4);
  for (const std::wstring& text :
       {t.series, t.name, t.color, t.price_unit, t.width, t.depth, t.height, t.features, t.material,
        t.style, t.maker, t.article, t.model, t.price, t.remark}) {
    const Bytes bytes = encode(text);
    // The size counts the terminator that `encode` has added: in UTF-16, "AB" is written as 6 and
    // six bytes, an empty text as 2 and two zero bytes.
    block.Number(bytes.size()).Raw(bytes);
  }
  return block.bytes();
}

void AppendLength(ByteWriter& out, size_t length) {
  if (length < 0xFF) {
    out.Number(length, 1);
  } else if (length < 0xFFFE) {
    // 300 becomes FF 2C 01. This form stops short of 0xFFFE because FF FE FF is the mark that
    // AppendSerialized puts before a UTF-16 text.
    out.Number(0xFF, 1).Number(length, 2);
  } else {
    out.Number(0xFFFFFF, 3).Number(length);
  }
}

void AppendSerialized(ByteWriter& out, const std::wstring& text, bool utf16) {
  if (utf16) {
    AppendLength(out.Number(0xFF, 1).Number(0xFFFE, 2), text.size());
    out.Text(text);
  } else {
    const std::string narrow = ToCodePage(text, kCodePageJapanese);
    AppendLength(out, narrow.size());
    out.Text(narrow);
  }
}

}  // namespace

Chunk Block621(const PartTexts& texts) { return {621, StringBlock(texts, Utf16)}; }

Chunk Block321(const PartTexts& texts) { return {321, StringBlock(texts, Japanese)}; }

Chunk Block101(const PartRecord& r) {
  // Fills the places between the strings that matter, so that maker stays third, article fourth
  // and model sixth.
  const std::wstring unused = L"unused";
  ByteWriter block;
  block.Number(r.version).Zeros(8);
  for (const std::wstring& text :
       {unused, unused, r.maker, r.article, unused, r.model, unused, r.color, r.features}) {
    AppendSerialized(block, text, r.utf16);
  }
  block.Double(r.width).Double(r.depth).Double(r.height).Double(r.price).Zeros(4);
  if (r.version > 1) AppendSerialized(block, unused, r.utf16);
  if (r.version > 2) block.Zeros(8);
  if (r.version > 3) block.Zeros(4);
  return {101, block.bytes()};
}

Chunk TextChunk(int id, std::wstring_view text) { return {id, ByteWriter().Text(text).bytes()}; }

Bytes PartFile(const Part& part) {
  // The box is centred, so that a reader has to subtract.
  ByteWriter file;
  file.Text(kModelSignature);
  for (const float half : {-0.5f, 0.5f}) {
    file.Float(part.width * half).Float(part.depth * half).Float(part.height * half);
  }
  file.Number(part.chunks.size());
  for (const Chunk& chunk : part.chunks) {
    file.Number(chunk.id).Number(chunk.selector);
    // A claimed size changes only the header. ReadModel goes by the claim, so one that is too
    // large swallows the chunks behind it.
    file.Number(chunk.claimed_size.value_or(chunk.bytes.size())).Raw(chunk.bytes);
  }
  if (!part.preview.empty()) {
    // Four zeros, the size, "PNG" and a zero. The size counts the trailer as well: 4012 for a
    // preview of 4000 bytes.
    constexpr size_t kTrailerSize = 12;
    file.Raw(part.preview).Zeros(4).Number(part.preview.size() + kTrailerSize).Text("PNG").Zeros(1);
  }
  return file.bytes();
}

TextureEntry WideEntry(std::wstring caption, std::wstring_view text) {
  return {.type = 5, .caption = std::move(caption), .value = Utf16(text)};
}

TextureEntry NarrowEntry(std::wstring caption, std::wstring_view text) {
  return {.type = 1, .caption = std::move(caption), .value = Japanese(text)};
}

TextureEntry PriceEntry(int price) {
  return {.type = 2, .caption = L"金額", .value = Bytes(4), .integer = price};
}

Bytes MaterialFile(ByteView bmp, const std::vector<TextureEntry>& entries) {
  constexpr int kTableOffset = 32;
  constexpr size_t kCaptionSize = 32;
  ByteWriter table;
  ByteWriter data;
  for (const TextureEntry& entry : entries) {
    Bytes caption = Japanese(entry.caption);
    caption.resize(kCaptionSize);
    // The offset is taken before the value is appended, and counts from the start of the data
    // area: after a first value of 6 bytes, the second entry gets 6.
    table.Number(entry.group).Number(entry.type).Zeros(4).Number(data.bytes().size());
    table.Number(entry.value.size()).Number(entry.integer).Zeros(8).Raw(caption);
    data.Raw(entry.value);
  }
  ByteWriter file;
  file.Raw(bmp).Text("VTB").Zeros(5);
  // Counted from "VTB", not from the start of the file; it equals the size of this header, 8 + 4 +
  // 12 + 4 + 4.
  file.Number(kTableOffset).Zeros(12).Number(entries.size()).Number(data.bytes().size());
  return file.Raw(table.bytes()).Raw(data.bytes()).bytes();
}

}  // namespace vtdb::samples
