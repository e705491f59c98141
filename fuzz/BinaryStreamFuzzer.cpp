// Binary streams: the input is both the program and the data. Each byte picks the next read (or a
// move of the position, or a change of byte order) of the stream over the rest of the input.
#include "FuzzEnvironment.h"

#include "platform/BinaryStream.h"

#include <exception>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzEnvironment::prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t programSize = size < 32 ? size / 2 : 16;
    BinaryStream stream(FuzzEnvironment::bytes(data + programSize, size - programSize));
    for (std::size_t i = 0; i < programSize; ++i) {
        try {
            switch (data[i] % 16) {
            case 0:
                stream.readInt8();
                break;
            case 1:
                stream.readUInt8();
                break;
            case 2:
                stream.readInt16();
                break;
            case 3:
                stream.readUInt16();
                break;
            case 4:
                stream.readInt32();
                break;
            case 5:
                stream.readUInt32();
                break;
            case 6:
                stream.readInt64();
                break;
            case 7:
                stream.readDouble();
                break;
            case 8:
                stream.readSingle();
                break;
            case 9:
                stream.readPString();
                break;
            case 10:
                stream.readBytes(static_cast<std::int8_t>(data[i]) / 16);
                break;
            case 11:
                stream.setPosition(static_cast<std::int8_t>(data[i]) / 4);
                break;
            case 12:
                stream.setLittleEndian(!stream.littleEndian());
                break;
            case 13:
                stream.writeInt32(static_cast<std::int32_t>(stream.bytesLeft()));
                break;
            case 14:
                stream.writePString(stream.bytes().left(data[i]));
                break;
            default:
                stream.eof();
                break;
            }
        } catch (const std::exception&) {
            // Reads past the end and writes to a stream made for reading raise.
        }
    }
    return 0;
}
