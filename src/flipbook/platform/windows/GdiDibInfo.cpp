/*
 * Turns a caller's BITMAPINFO block into a checked TDibInfo and describes the pixels that go with
 * it. ReadDibInfo picks a reader by the header size; the reader fills in format, masks and
 * colours, and the limits on size are then applied to either kind alike. Describe may be called
 * only after a successful read, because a failed one can leave Info partly filled.
 */
#include <flipbook/platform/windows/GdiDibInfo.h>

#include <bit>
#include <cstring>

namespace Win::Gdi {

namespace {

bool Contiguous(uint32_t Mask) {
    // Shifting out the low zeros leaves a run of ones, and adding 1 turns that into a single bit:
    // 0xF800 becomes 0x1F, then 0x20. A mask with a gap, such as 0x0A00, becomes 5, then 6, and
    // fails. Zero is ruled out first because shifting by 32 is undefined.
    return Mask != 0 && std::has_single_bit((Mask >> std::countr_zero(Mask)) + 1);
}

bool ReadCoreHeader(const uint8_t* Block, TDibInfo& Info) {
    BITMAPCOREHEADER Core;
    // Copied out rather than read through a cast pointer, so the caller's block need not be
    // aligned.
    std::memcpy(&Core, Block, sizeof Core);
    if (Core.bcPlanes != 1) return false;
    Info.Width = Core.bcWidth;
    Info.Height = Core.bcHeight;
    Info.BitCount = Core.bcBitCount;
    // Checked before anything after the header is read: a colour table is only there for a bit
    // count that has one.
    if (!Host::IsSupportedBitCount(Info.BitCount)) return false;
    Info.Compression = BI_RGB;
    if (Info.BitCount <= 8) {
        const uint8_t* Triples = Block + sizeof Core;
        Info.ColorCount = Info.BitCount <= 8 ? 1 << Info.BitCount : 0;
        for (int32_t I = 0; I < Info.ColorCount; ++I) {
            // This older header stores three bytes per colour, in the order blue, green, red,
            // which is also how RGBQUAD begins.
            const uint8_t* T = Triples + 3 * I;
            Info.Colors[size_t(I)] = RGBQUAD{T[0], T[1], T[2], 0};
        }
    }
    return true;
}

bool ReadInfoHeader(const uint8_t* Block, TDibInfo& Info) {
    BITMAPINFOHEADER H;
    std::memcpy(&H, Block, sizeof H);
    // INT32_MIN is refused because the negation below would overflow.
    if (H.biPlanes != 1 || H.biHeight == 0 || H.biHeight == INT32_MIN) return false;
    Info.Width = H.biWidth;
    Info.Height = H.biHeight < 0 ? -H.biHeight : H.biHeight;
    // A negative height means that the top row is stored first. The sign is kept here and Height
    // itself becomes positive.
    Info.TopDown = H.biHeight < 0;
    Info.BitCount = H.biBitCount;
    if (!Host::IsSupportedBitCount(Info.BitCount)) return false;
    Info.Compression = H.biCompression;
    Info.SizeImage = H.biSizeImage;
    switch (Info.Compression) {
    case BI_RGB:
        break;
    case BI_RLE8:
        // Run-length codes are accepted only at their own bit depth and only with the bottom row
        // first.
        if (Info.BitCount != 8 || Info.TopDown) return false;
        break;
    case BI_RLE4:
        if (Info.BitCount != 4 || Info.TopDown) return false;
        break;
    case BI_BITFIELDS:
        if (Info.BitCount != 16 && Info.BitCount != 32) return false;
        break;
    default:
        return false;
    }
    // Masks follow a 40-byte header and sit inside the larger header versions, at offset 40
    // either way; the colour table starts after them.
    size_t ColorOffset = H.biSize;
    if (Info.Compression == BI_BITFIELDS) {
        // A header longer than 40 bytes but too short to hold the masks has no place for them.
        if (H.biSize > sizeof H && H.biSize < sizeof H + 12) return false;
        uint32_t Masks[3];
        std::memcpy(Masks, Block + sizeof H, sizeof Masks);
        Info.RedMask = Masks[0], Info.GreenMask = Masks[1], Info.BlueMask = Masks[2];
        if (H.biSize == sizeof H) ColorOffset += sizeof Masks;
    } else if (Info.BitCount == 16) {
        Info.RedMask = Host::Mask555Red, Info.GreenMask = Host::Mask555Green;
        Info.BlueMask = Host::Mask555Blue;
    } else if (Info.BitCount == 32) {
        Info.RedMask = Host::Mask888Red, Info.GreenMask = Host::Mask888Green;
        Info.BlueMask = Host::Mask888Blue;
    }
    if (Info.BitCount == 16 || Info.BitCount == 32) {
        if (!Contiguous(Info.RedMask) || !Contiguous(Info.GreenMask) || !Contiguous(Info.BlueMask))
            return false;
    }
    if (Info.BitCount >= 1 && Info.BitCount <= 8) {
        const uint32_t Full = 1u << Info.BitCount;
        // A count of 0 means a full table, and a larger one is cut down, so the copy cannot
        // overrun Colors. At 4 bits Full is 16: a biClrUsed of 300 reads 16 entries, and 10 reads
        // 10.
        const uint32_t Count = H.biClrUsed == 0 || H.biClrUsed > Full ? Full : H.biClrUsed;
        std::memcpy(Info.Colors.data(), Block + ColorOffset, Count * sizeof(RGBQUAD));
        Info.ColorCount = int32_t(Count);
    }
    return true;
}

} // namespace

bool ReadDibInfo(const BITMAPINFO* Block, UINT Usage, TDibInfo& Info) {
    Info = TDibInfo{};
    if (!Block || Usage != DIB_RGB_COLORS) return false;
    const auto* Bytes = reinterpret_cast<const uint8_t*>(Block);
    DWORD HeaderSize;
    // The size field comes first in both header kinds, so it can be read before knowing which one
    // this is.
    std::memcpy(&HeaderSize, Bytes, sizeof HeaderSize);
    bool Read;
    if (HeaderSize == sizeof(BITMAPCOREHEADER))
        Read = ReadCoreHeader(Bytes, Info);
    else if (HeaderSize >= sizeof(BITMAPINFOHEADER) && HeaderSize <= 1024)
        Read = ReadInfoHeader(Bytes, Info);
    else
        Read = false;
    if (!Read) return false;
    if (Info.Width < 1 || Info.Width > MaxDibSide || Info.Height < 1 || Info.Height > MaxDibSide)
        return false;
    Info.RowBytes = Host::AlignedRowBytes(Info.Width, Info.BitCount);
    // Keeps the byte size of the image within 31 bits, so the 32-bit product for biSizeImage below
    // cannot wrap.
    if (int64_t(Info.RowBytes) * Info.Height > INT32_MAX) return false;
    // Builds a uniform 40-byte header from the checked values, putting the sign back on the
    // height. Masks and colours are not part of it; they stay in their own fields.
    Info.Header.biSize = sizeof(BITMAPINFOHEADER);
    Info.Header.biWidth = Info.Width;
    Info.Header.biHeight = Info.TopDown ? -Info.Height : Info.Height;
    Info.Header.biPlanes = 1;
    Info.Header.biBitCount = WORD(Info.BitCount);
    Info.Header.biCompression = Info.Compression;
    Info.Header.biSizeImage =
        Info.Compressed() ? Info.SizeImage : DWORD(Info.RowBytes) * DWORD(Info.Height);
    // The smaller core header has no resolution or colour-count fields, so these are copied only
    // from the larger kinds.
    if (HeaderSize >= sizeof(BITMAPINFOHEADER)) {
        BITMAPINFOHEADER H;
        std::memcpy(&H, Bytes, sizeof H);
        Info.Header.biXPelsPerMeter = H.biXPelsPerMeter;
        Info.Header.biYPelsPerMeter = H.biYPelsPerMeter;
        Info.Header.biClrUsed = H.biClrUsed;
        Info.Header.biClrImportant = H.biClrImportant;
    }
    return true;
}

Host::TPixelBuffer TDibInfo::Describe(const void* Bits) const {
    Host::TPixelBuffer B;
    auto* First = static_cast<uint8_t*>(const_cast<void*>(Bits));
    // A bottom-up image is described by its last stored row and a negative pitch. With Height 3
    // and RowBytes 8 it starts at byte 16 with pitch -8, so rows 0, 1, 2 are at 16, 8 and 0.
    B.Bits = TopDown ? First : First + intptr_t(Height - 1) * RowBytes;
    B.Pitch = TopDown ? RowBytes : -RowBytes;
    B.Width = Width;
    B.Height = Height;
    B.BitCount = BitCount;
    B.RedMask = RedMask, B.GreenMask = GreenMask, B.BlueMask = BlueMask;
    // Points into this TDibInfo, which must therefore outlive the buffer returned.
    B.Palette = Colors.data();
    B.PaletteCount = ColorCount;
    B.PaletteLayout = Host::TPaletteLayout::RGBQuad;
    return B;
}

} // namespace Win::Gdi
