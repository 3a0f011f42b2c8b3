#tag Module
Protected Module Numbers
	#tag Structure, Name = Wide, Flags = &hFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
		A As Integer
	#tag EndStructure
	#tag Enum, Name = Far, Type = Integer, Flags = -1e400
		One = &h777777777777777777777777777777
	#tag EndEnum
	#tag Constant, Name = kEscapes, Type = String, Dynamic = False, Default = \"\x\xZ\x7F\n\", Scope = Public
	#tag EndConstant
	#tag Property, Flags = &h100000000000000000000
		Count As Integer = 99999999999999999999999
	#tag EndProperty
End Module
#tag EndModule
